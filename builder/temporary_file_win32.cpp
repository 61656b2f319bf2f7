// builder/temporary_file_win32.cpp: unique names from the process id and a counter, created
// exclusively (a name taken meanwhile is skipped), and MoveFileEx, which may replace a file (the
// C runtime's rename may not).
#include "builder/temporary_file.h"

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// `prefix` with an ending no other name of this process had; the counter goes on past names that
// another process took.
std::string UniqueName(const std::string& prefix) {
  static unsigned counter = 0;
  char ending[32];
  wsprintfA(ending, "%lx%04x", GetCurrentProcessId(), ++counter & 0xFFFF);
  return prefix + ending;
}

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND: return ENOENT;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

const int kAttempts = 1000;

}  // namespace

int CreateTemporaryFile(const std::string& prefix, std::string& path) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = UniqueName(prefix);
    int descriptor = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor >= 0) {
      path = name;
      return descriptor;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool CreateTemporaryFolder(const std::string& prefix, std::string& path) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = UniqueName(prefix);
    if (CreateDirectoryA(name.c_str(), nullptr)) {
      path = name;
      return true;
    }
    DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) {
      errno = ErrnoOf(error);
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  errno = ErrnoOf(GetLastError());
  return false;
}
