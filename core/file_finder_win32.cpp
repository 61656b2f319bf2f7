// core/file_finder_win32.cpp: FileFinder on FindFirstFileA and FindNextFileA.
#include "core/file_finder.h"

#include <windows.h>

#include "core/path_text.h"

namespace {

// Walks directory entries through one system search handle and turns them into FileInfo records.
// FindFirst opens the handle and FindNext advances it, both passing over names that
// IsValidEntryName rejects; when the entries run out, the handle is closed and set to null, which
// marks the finder as idle. The age queries use a finder of their own for each path, so every
// comparison of two files looks both up on disk again.
uint64_t FileTimeValue(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void FillInfo(const WIN32_FIND_DATAA& entry, FileInfo* info) {
  if (!info) return;
  info->lastAccess = FileTimeToStamp(FileTimeValue(entry.ftLastAccessTime));
  info->attributes = entry.dwFileAttributes;
  info->lastWrite = FileTimeToStamp(FileTimeValue(entry.ftLastWriteTime));
  info->creation = FileTimeToStamp(FileTimeValue(entry.ftCreationTime));
  info->name = entry.cFileName;
  info->shortName = entry.cAlternateFileName;
  // The size comes in two halves: high 1 and low 0 mean 4,294,967,296 bytes.
  info->size = (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
}

// The last-write time of `path`, NoStamp() when it cannot be read.
FileStamp LastWriteOf(const String& path) {
  FileFinder finder;
  FileInfo info;
  return finder.GetInfo(path, &info) ? info.lastWrite : NoStamp();
}

}  // namespace

bool FileFinder::FindFirst(const String& pattern, FileInfo* info) {
  Close();
  directory = DirectoryOf(pattern);
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA(pattern.Text(), &entry);
  // INVALID_HANDLE_VALUE is not null, so storing it would make Close and FindNext take the finder
  // for active.
  if (found == INVALID_HANDLE_VALUE) return false;
  handle = found;
  while (!IsValidEntryName(entry.cFileName)) {
    if (!FindNextFileA(handle, &entry)) {
      Close();
      return false;
    }
  }
  FillInfo(entry, info);
  return true;
}

bool FileFinder::FindNext(FileInfo* info) {
  if (!handle) return false;
  WIN32_FIND_DATAA entry;
  do {
    if (!FindNextFileA(handle, &entry)) {
      Close();
      return false;
    }
  } while (!IsValidEntryName(entry.cFileName));
  FillInfo(entry, info);
  return true;
}

void FileFinder::Close() {
  if (!handle) return;
  // FindClose may change the last error, so the reason why a search ended is kept across it for
  // the caller.
  DWORD error = GetLastError();
  FindClose(handle);
  handle = nullptr;
  SetLastError(error);
}

bool FileFinder::GetInfo(const String& path, FileInfo* info) {
  bool found = FindFirst(path, info);
  Close();
  return found;
}

bool IsFileOlderThan(const String& path, const FileStamp& when) {
  if (!when.HasDate() || !when.HasTime()) return true;
  FileFinder finder;
  FileInfo info;
  if (!finder.GetInfo(path, &info)) return true;
  // Equal stamps do not count as older.
  return CompareStamps(info.lastWrite, when) < 0;
}

int CompareFileAgeAscending(const String& left, const String& right) {
  return CompareStamps(LastWriteOf(left), LastWriteOf(right));
}

int CompareFileAgeDescending(const String& left, const String& right) {
  // The operands are swapped to reverse the order.
  return CompareStamps(LastWriteOf(right), LastWriteOf(left));
}
