// core/file_replace_win32.cpp: ReplaceFileWith on ReplaceFileA, else MoveFileExA, and the rename
// fallback; the replacement that keeps the old file by a second link, else by a rename.
#include "core/file_replace.h"

#include <windows.h>

#include "core/disk_file.h"
#include "core/file_attributes.h"
#include "core/library_loader.h"
#include "core/path_text.h"
#include "core/temp_file.h"

namespace {

typedef BOOL(WINAPI* MoveFileExFunction)(const char*, const char*, DWORD);
typedef BOOL(WINAPI* ReplaceFileFunction)(const char*, const char*, const char*, DWORD, void*,
                                          void*);
typedef BOOL(WINAPI* CreateHardLinkFunction)(const char*, const char*, void*);
typedef LONG(WINAPI* SetInformationFileFunction)(HANDLE, void*, void*, ULONG, int);

// Kept loaded until the process ends, so the entry points stay valid.
LibraryLoader kernelLibrary;
MoveFileExFunction moveFileEx = nullptr;
ReplaceFileFunction replaceFile = nullptr;
CreateHardLinkFunction createHardLink = nullptr;
bool kernelLookedUp = false;
LibraryLoader ntLibrary;
SetInformationFileFunction setInformationFile = nullptr;
bool ntLookedUp = false;

void LookUpKernel() {
  if (kernelLookedUp) return;
  kernelLookedUp = true;
  if (!kernelLibrary.Load("kernel32.dll")) return;
  kernelLibrary.Lookup("MoveFileExA", moveFileEx);
  kernelLibrary.Lookup("ReplaceFileA", replaceFile);
  kernelLibrary.Lookup("CreateHardLinkA", createHardLink);
}

void LookUpNt() {
  if (ntLookedUp) return;
  ntLookedUp = true;
  if (ntLibrary.Load("ntdll.dll")) ntLibrary.Lookup("NtSetInformationFile", setInformationFile);
}

const int kFileRenameInformation = 10;
const int kFileLinkInformation = 11;
const char kNtPrefix[] = "\\??\\";

// The system's FILE_LINK_INFORMATION (and FILE_RENAME_INFORMATION, of the same layout) with room
// for a full path under the NT prefix.
struct LinkInformation {
  BOOLEAN replaceIfExists;
  HANDLE rootDirectory;
  ULONG nameBytes;
  WCHAR name[MAX_PATH + 8];
};

// `name` for the open file `file` by the information class `kind`: a second link of it, or its new
// name (replacing a file there, with `replace`); false (nothing changed) where the call is missing
// or refused, so the caller can try by the name.
bool NameThroughHandle(HANDLE file, const String& name, int kind, bool replace) {
  LookUpNt();
  if (!file || !setInformationFile || name.Length() >= MAX_PATH) return false;
  LinkInformation information;
  information.replaceIfExists = replace ? TRUE : FALSE;
  information.rootDirectory = nullptr;
  int prefix = 0;
  for (; kNtPrefix[prefix]; ++prefix) information.name[prefix] = kNtPrefix[prefix];
  int written = MultiByteToWideChar(CP_ACP, 0, name.Text(), name.Length(),
                                    information.name + prefix, MAX_PATH);
  if (written <= 0) return false;
  information.nameBytes = static_cast<ULONG>((prefix + written) * sizeof(WCHAR));
  ULONG_PTR status[2];
  return setInformationFile(file, status, &information, sizeof(information), kind) >= 0;
}

// Moves the open `written` over `destination` through its handle; where that fails it is closed,
// so the caller can move it by its name.
bool MovedThroughHandle(DiskFile* written, const String& destination) {
  if (!written || !written->IsOpen()) return false;
  if (NameThroughHandle(written->SystemHandle(), destination, kFileRenameInformation, true)) {
    return true;
  }
  written->Close();
  return false;
}

// The stamp of a moved file: through `written` where it is still open on it, else by the name.
// Then `written` is closed.
void StampMoved(DiskFile* written, const String& destination, const FileStamp* stamp) {
  if (written && written->IsOpen()) {
    if (stamp) written->SetStampTimes(*stamp);
    written->Close();
    return;
  }
  if (!stamp) return;
  DiskFile file;
  if (file.Open(destination, DiskFile::kSetTimes) == kFileOpened) file.SetStampTimes(*stamp);
}

void CloseWritten(DiskFile* written) {
  if (written) written->Close();
}

// The system's replacement keeps the old file's access list, attributes and streams. Where it
// refuses, nothing has changed and the move is tried; only when it removed the old file but could
// not move the new one in (no backup asked for) is the move the way to finish.
bool ReplaceKeepingOld(const String& source, const String& destination) {
  if (!replaceFile) return false;
  // Asked about a file another program holds, wine's replacement leaves a file of its own behind
  // and no reason: such a file is left to the move, which refuses it with the reason.
  HANDLE held = CreateFileA(destination.Text(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return false;
  CloseHandle(held);
  if (replaceFile(destination.Text(), source.Text(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                  nullptr, nullptr)) {
    return true;
  }
  return GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
         MoveFileA(source.Text(), destination.Text());
}

// The attribute bits a replaced file keeps from the old one.
const uint32_t kKeptBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY |
                           FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

bool IsReadOnlyBit(int32_t attributes) {
  return attributes != -1 && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Gives a replacing file the old one's kept bits; skipped when they are a new file's own (the
// archive bit alone), which saves the look-up of the new file's attributes.
void KeepAttributeBits(const String& destination, int32_t oldAttributes) {
  if (oldAttributes == -1) return;
  uint32_t kept = static_cast<uint32_t>(oldAttributes) & kKeptBits;
  if (kept == FILE_ATTRIBUTE_ARCHIVE) return;
  SetAttributeBits(destination, kept, kKeptBits);
}

// Renames the destination to `aside`, then the source to the destination; the old file goes back
// when the second rename fails.
bool RenameThroughAside(const String& source, const String& destination, const String& aside) {
  if (!MoveFileA(destination.Text(), aside.Text())) return false;
  if (MoveFileA(source.Text(), destination.Text())) return true;
  DWORD error = GetLastError();
  MoveFileA(aside.Text(), destination.Text());
  return Fail(error);
}

enum LinkResult { kLinkReplaced, kLinkRefused, kLinkMadeMoveFailed };

// The backup as a second link of the old file: the destination's name stays taken until the move
// replaces it, which the system finds without searching the folder. kLinkRefused, with nothing
// changed, where links are missing (the 9x family, FAT volumes) or refused; when the move fails
// the link goes again (the reason stays in the last error).
LinkResult ReplaceThroughLink(const String& source, const String& destination,
                              const String& backup, DiskFile* opened, DiskFile* written) {
  LookUpKernel();
  bool linked = moveFileEx && opened &&
                NameThroughHandle(opened->SystemHandle(), backup, kFileLinkInformation, false);
  // The destination is closed before anything moves it.
  if (opened) opened->Close();
  if (!moveFileEx) return kLinkRefused;
  if (!linked && !(createHardLink && createHardLink(backup.Text(), destination.Text(), nullptr))) {
    return kLinkRefused;
  }
  if (MovedThroughHandle(written, destination) ||
      moveFileEx(source.Text(), destination.Text(), MOVEFILE_REPLACE_EXISTING)) {
    return kLinkReplaced;
  }
  DWORD error = GetLastError();
  DeleteFileA(backup.Text());
  SetLastError(error);
  return kLinkMadeMoveFailed;
}

bool ReplaceInSomeWay(const String& source, const String& destination) {
  LookUpKernel();
  if (ReplaceKeepingOld(source, destination)) return true;
  MoveFileExFunction move = moveFileEx;
  if (move && move(source.Text(), destination.Text(), MOVEFILE_REPLACE_EXISTING)) return true;
  if (move && GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return false;
  return ReplaceByRenames(source, destination);
}

}  // namespace

bool ReplaceFileWith(const String& source, const String& destination) {
  int32_t attributes = GetAttributes(destination);
  // Refused by the system too, except where it runs with rights that pass over the attribute.
  if (IsReadOnlyBit(attributes)) return Fail(ERROR_ACCESS_DENIED);
  if (!ReplaceInSomeWay(source, destination)) return false;
  // The move and the renames give the new file its own attribute bits, and not every system's
  // replacement keeps the old ones (wine's does not): the old file's bits are put back.
  KeepAttributeBits(destination, attributes);
  return true;
}

bool MoveFileOver(const String& source, const String& destination, int32_t oldAttributes) {
  if (IsReadOnlyBit(oldAttributes)) return Fail(ERROR_ACCESS_DENIED);
  LookUpKernel();
  MoveFileExFunction move = moveFileEx;
  bool moved = move && move(source.Text(), destination.Text(), MOVEFILE_REPLACE_EXISTING);
  if (!moved && move && GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return false;
  if (!moved && !ReplaceByRenames(source, destination)) return false;
  KeepAttributeBits(destination, oldAttributes);
  return true;
}

bool MoveOpenFileOver(DiskFile& written, const String& source, const String& destination,
                      int32_t oldAttributes, const FileStamp* stamp) {
  if (IsReadOnlyBit(oldAttributes)) {
    written.Close();
    return Fail(ERROR_ACCESS_DENIED);
  }
  if (!MovedThroughHandle(&written, destination) &&
      !MoveFileOver(source, destination, oldAttributes)) {
    return false;
  }
  // MoveFileOver kept the bits itself; after the move through the handle they go on by the name,
  // once the handle is closed.
  bool movedThroughHandle = written.IsOpen();
  StampMoved(&written, destination, stamp);
  if (movedThroughHandle) KeepAttributeBits(destination, oldAttributes);
  return true;
}

bool ReplaceByRenames(const String& source, const String& destination) {
  if (IsReadOnly(destination)) return Fail(ERROR_ACCESS_DENIED);
  // A unique name beside the destination; the system creates it, the rename needs it absent.
  String aside = TempFileName(DirectoryOf(destination));
  if (aside.IsEmpty()) return false;
  DeleteFileA(aside.Text());
  if (!RenameThroughAside(source, destination, aside)) return false;
  DeleteFileA(aside.Text());
  return true;
}

bool ReplaceKeepingBackup(const String& source, const String& destination, const String& backup,
                          int32_t oldAttributes, DiskFile* opened, DiskFile* written,
                          const FileStamp* stamp) {
  if (IsReadOnlyBit(oldAttributes)) {
    if (opened) opened->Close();
    CloseWritten(written);
    return Fail(ERROR_ACCESS_DENIED);
  }
  LinkResult linked = ReplaceThroughLink(source, destination, backup, opened, written);
  // Where the move over the linked file failed, the renames would fail alike.
  if (linked == kLinkMadeMoveFailed) {
    CloseWritten(written);
    return false;
  }
  if (linked == kLinkRefused) {
    // The renames go by the name: nothing may hold the file.
    CloseWritten(written);
    if (!RenameThroughAside(source, destination, backup)) return false;
  }
  StampMoved(written, destination, stamp);
  KeepAttributeBits(destination, oldAttributes);
  return true;
}
