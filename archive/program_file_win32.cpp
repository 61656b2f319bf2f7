// archive/program_file_win32.cpp: the program file through the file layer (DiskFile), and opening the
// program's own file at start-up.
#include "archive/program_file.h"

#include <windows.h>

#include "core/disk_file.h"
#include "core/fatal.h"
#include "core/file_error.h"

namespace {

// Keeps one DiskFile and its size for the process, and opens the installer's own program through
// it at start-up. OpenOwnFile asks TryOpenOwnFile for a path that opens and stores it for
// OwnFileOpenedPath, or ends the process with a message. Reads and seeks fail until a file has
// been opened.
DiskFile programFile;
int64_t programFileSize = 0;
String ownFileOpenedPath;

}  // namespace

bool OpenProgramFile(const char* path, int32_t& errorNumber, String& errorText) {
  // Cleared before the attempt, so a failed open does not leave the size of the previous file.
  programFileSize = 0;
  FileError result = programFile.Open(String(path), DiskFile::kReadExisting);
  if (result != kFileOpened) {
    errorNumber = result;
    errorText = FileErrorText(result);
    return false;
  }
  programFileSize = programFile.Size();
  return true;
}

int64_t ProgramFileSize() { return programFileSize; }

bool ReadProgramFile(int64_t offset, void* destination, int32_t n) {
  if (!programFile.IsOpen() || offset < 0 || n < 0 || offset + n > programFileSize) return false;
  if (n == 0) return true;
  return programFile.ReadAt(static_cast<int32_t>(offset), destination, n);
}

bool SeekProgramFile(int64_t offset) {
  // The range is tested before the cast, which would otherwise turn a large offset into a
  // different position.
  return programFile.IsOpen() && offset >= 0 && offset <= 0x7FFFFFFF && programFile.Seek(static_cast<int32_t>(offset));
}

bool TryOpenOwnFile(String& path, int32_t& errorNumber, String& errorText) {
  // The zeroed buffer has one character more than the call may fill, so the name is terminated
  // even when cut short, and is empty if the call fails.
  char moduleName[MAX_PATH + 1] = {0};
  GetModuleFileNameA(nullptr, moduleName, MAX_PATH);
  path = ProgramPathFromCommandLine(GetCommandLineA());
  if (path.IsEmpty()) path = moduleName;
  if (OpenProgramFile(path.Text(), errorNumber, errorText)) return true;
  // The command line may name the program without its folder, for example when it was found
  // through PATH, so the module's full name is tried next.
  if (!OpenProgramFile(moduleName, errorNumber, errorText)) return false;
  path = moduleName;
  return true;
}

void OpenOwnFile() {
  String path;
  int32_t errorNumber = 0;
  String errorText;
  if (TryOpenOwnFile(path, errorNumber, errorText)) {
    ownFileOpenedPath = path;
    return;
  }
  FatalFormat("Error code 1: The self-extracting archive could not open itself.\r\nFilename: %s\r\nError #%d: %s",
              path.Text(), static_cast<int>(errorNumber), errorText.Text());
}

const String& OwnFileOpenedPath() { return ownFileOpenedPath; }
