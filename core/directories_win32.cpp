// core/directories_win32.cpp: current directory and directory creation and removal.
#include "core/directories.h"

#include <windows.h>
// <windows.h> maps RemoveDirectory to RemoveDirectoryA; this module defines its own.
#undef RemoveDirectory

#include "core/path_text.h"

namespace {

// Directories shorter than this are drive roots ('C:\'), never created or removed.
const int32_t kShortestDirectory = 4;

void (*creationWatch)(const String& directory) = nullptr;

// The attribute checks below cost no round trip to the wine server; entering a directory (and
// going back) costs six.
// Whether no such name is there at all (not merely hidden from this user).
bool Missing(const String& path) {
  if (GetFileAttributesA(path.Text()) != INVALID_FILE_ATTRIBUTES) return false;
  DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Whether the name is there as a directory.
bool ListedDirectory(const String& path) {
  DWORD attributes = GetFileAttributesA(path.Text());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Makes at most two attempts, since the needed size is known only after the first. On success the
// system returns the length without the final zero; when the buffer is too small, it returns the
// size with it. A directory of 150 characters first gives 151, then 150, which is below 151 and
// accepted.
String CurrentDirectory() {
  String directory;
  DWORD size = 100;
  for (int attempt = 0; attempt < 2; ++attempt) {
    char* buffer = directory.Resize(static_cast<int32_t>(size));
    DWORD length = GetCurrentDirectoryA(size, buffer);
    if (length == 0) break;
    if (length < size) {
      directory.Resize(static_cast<int32_t>(length));
      return directory;
    }
    size = length;
  }
  return String();
}

bool DirectoryExists(const String& path) {
  if (path.IsBlank()) return false;
  String previous = CurrentDirectory();
  if (!SetCurrentDirectoryA(path.Text())) return false;
  // Kept so that going back to the previous directory does not alter the last error.
  DWORD error = GetLastError();
  SetCurrentDirectoryA(previous.Text());
  SetLastError(error);
  return true;
}

bool CreateDirectoryTree(const String& path) {
  if (path.IsBlank()) return false;
  if (!Missing(path) && DirectoryExists(path)) return true;
  String parent = DirectoryOf(path);
  if (parent.Equals(path)) return true;
  // A parent that can hold no directory makes the creation below fail.
  if (parent.Length() >= kShortestDirectory && !ListedDirectory(parent) &&
      !DirectoryExists(parent) && !CreateDirectoryTree(parent)) {
    return false;
  }
  if (creationWatch) creationWatch(path);
  if (CreateDirectoryA(path.Text(), nullptr)) return true;
  DWORD error = GetLastError();
  if (DirectoryExists(path)) return true;
  SetLastError(error);
  return false;
}

void SetDirectoryCreationWatch(void (*watch)(const String& directory)) { creationWatch = watch; }

bool RemoveDirectory(const String& path) {
  if (path.Length() < kShortestDirectory) return false;
  String directory(path);
  directory.StripLast('\\');
  return RemoveDirectoryA(directory.Text()) != 0;
}
