// core/drives_win32.cpp: drive tests and disk space, with the extended space query when the system
// has it.
#include "core/drives.h"

#include <windows.h>

#include "core/char_class.h"
#include "core/library_loader.h"

namespace {

// Answers whether a drive exists, how much space it has and how large its clusters are, for any
// path on it. Each query first cuts the path down to a drive root, and a path that does not begin
// with a letter, such as a network share, fails there. DiskSpace prefers the extended query,
// looked up at run time, and works from cluster counts only where the system lacks it; FreeSpace
// builds on DiskSpace.
typedef BOOL(WINAPI* ExtendedSpaceQuery)(const char*, ULARGE_INTEGER*, ULARGE_INTEGER*,
                                         ULARGE_INTEGER*);

// The root of the drive that `path` begins with ('C:\'), or empty when it begins with no letter.
String DriveRoot(const String& path) {
  if (!IsLetter(path.CharAt(0))) return String();
  return String(path.CharAt(0)) + ":\\";
}

// The answer of the extended query: 1 answered, 0 failed, -1 not available.
int32_t ExtendedDiskSpace(const String& root, uint64_t& freeBytes, uint64_t& totalBytes) {
  LibraryLoader kernel;
  ExtendedSpaceQuery query = nullptr;
  if (!kernel.Load("kernel32.dll") || !kernel.Lookup("GetDiskFreeSpaceExA", query)) return -1;
  ULARGE_INTEGER available, total, free;
  if (query(root.Text(), &available, &total, &free)) {
    // All free bytes of the drive are reported, not `available`, which can be lower when the user
    // has a disk quota.
    freeBytes = free.QuadPart;
    totalBytes = total.QuadPart;
    return 1;
  }
  // A system may export the function as a stub that only sets this error. That counts as not
  // available, so DiskSpace goes on to the classic query; other errors are final.
  return GetLastError() == ERROR_CALL_NOT_IMPLEMENTED ? -1 : 0;
}

bool ClassicGeometry(const String& path, DWORD& sectors, DWORD& bytes, DWORD& free, DWORD& all) {
  String root = DriveRoot(path);
  if (root.IsEmpty()) return false;
  return GetDiskFreeSpaceA(root.Text(), &sectors, &bytes, &free, &all) != 0;
}

}  // namespace

bool DriveExists(const String& path) {
  String root = DriveRoot(path);
  // Only the drive type is asked for, so a CD drive without a disc still exists.
  return !root.IsEmpty() && GetDriveTypeA(root.Text()) != DRIVE_NO_ROOT_DIR;
}

bool DiskSpace(const String& path, uint64_t& freeBytes, uint64_t& totalBytes) {
  String root = DriveRoot(path);
  if (root.IsEmpty()) return false;
  int32_t extended = ExtendedDiskSpace(root, freeBytes, totalBytes);
  if (extended >= 0) return extended == 1;
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, allClusters;
  if (!ClassicGeometry(root, sectorsPerCluster, bytesPerSector, freeClusters, allClusters)) {
    return false;
  }
  // Widened before multiplying: 8 sectors of 512 bytes make 4096, and 2,000,000 free clusters then
  // give 8,192,000,000 bytes, more than 32 bits hold.
  uint64_t cluster = static_cast<uint64_t>(sectorsPerCluster) * bytesPerSector;
  freeBytes = freeClusters * cluster;
  totalBytes = allClusters * cluster;
  return true;
}

// A full drive gives 0, so callers can tell it from the -1 of a failed query.
int64_t FreeSpace(const String& path) {
  uint64_t freeBytes = 0, totalBytes = 0;
  if (!DiskSpace(path, freeBytes, totalBytes)) return -1;
  return static_cast<int64_t>(freeBytes);
}

int32_t ClusterSize(const String& path) {
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, allClusters;
  if (!ClassicGeometry(path, sectorsPerCluster, bytesPerSector, freeClusters, allClusters)) {
    return -1;
  }
  return static_cast<int32_t>(sectorsPerCluster * bytesPerSector);
}
