// core/file_removal_win32.cpp: RemoveFile and RemoveTree.
#include "core/file_removal.h"

#include <windows.h>
#include <shellapi.h>

#include "core/directories.h"
#include "core/file_attributes.h"
#include "core/file_finder.h"
#include "core/os_version.h"
#include "core/path_text.h"
#include "core/protected_folders.h"
#include "core/restart_rename.h"

namespace {

const uint32_t kAttributeDirectory = FILE_ATTRIBUTE_DIRECTORY;
const uint32_t kAttributeLink = FILE_ATTRIBUTE_REPARSE_POINT;

// The NT family's delayed move first; where that fails, wininit.ini when its program is there; the
// 9x family has only wininit.ini.
bool RemoveAtRestart(const String& path) {
  if (IsNtFamily()) {
    if (DelayedMove(path, String())) return true;
    DWORD error = GetLastError();
    if (!HasWininitProgram()) {
      SetLastError(error);
      return false;
    }
  }
  return AddRestartDeletionEntry(path);
}

bool SendToRecycleBin(const String& path) {
  // The shell's list of files ends with a second zero byte.
  String files(path);
  files.Append('\0');
  SHFILEOPSTRUCTA operation;
  ZeroMemory(&operation, sizeof(operation));
  operation.wFunc = FO_DELETE;
  operation.pFrom = files.Text();
  operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_ALLOWUNDO;
  return SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted;
}

bool RemoveContents(const String& directory, uint32_t flags);

// Removes one entry of a tree: a directory with its content, a linked directory as a link only
// (what it points to is not part of the tree), a file with RemoveFile.
bool RemoveEntry(const String& path, uint32_t attributes, uint32_t flags) {
  if (!(attributes & kAttributeDirectory)) return RemoveFile(path, flags);
  if (attributes & kAttributeLink) return RemoveDirectory(path);
  return RemoveContents(path, flags);
}

// The tree below a directory that the guard has passed, then the directory itself.
bool RemoveContents(const String& directory, uint32_t flags) {
  bool removed = true;
  DWORD error = 0;
  FileFinder finder;
  FileInfo entry;
  for (bool found = finder.FindFirst(JoinPath(directory, "*.*"), &entry); found;
       found = finder.FindNext(&entry)) {
    if (!RemoveEntry(JoinPath(directory, entry.name), entry.attributes, flags)) {
      removed = false;
      error = GetLastError();
    }
  }
  if (!RemoveDirectory(directory)) {
    removed = false;
    error = GetLastError();
  }
  SetLastError(error);
  return removed;
}

}  // namespace

bool RemoveFile(const String& path, uint32_t flags) {
  if (path.IsEmpty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!(flags & kRemoveKeepReadOnly)) SetReadOnly(path, false);
  if (flags & kRemoveAtRestart) return RemoveAtRestart(path);
  if (flags & kRemoveToRecycleBin) return SendToRecycleBin(path);
  if (DeleteFileA(path.Text())) return true;
  return (flags & kRemoveLaterOnFailure) && RemoveAtRestart(path);
}

bool RemoveTree(const String& directory, uint32_t flags) {
  if (IsProtectedTree(directory)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  String trimmed(directory);
  trimmed.Trim();
  return RemoveContents(trimmed, flags);
}
