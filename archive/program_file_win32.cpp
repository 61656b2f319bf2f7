// archive/program_file_win32.cpp: the program file through plain Win32 calls, and opening the
// program's own file at start-up.
#include "archive/program_file.h"

#include <windows.h>

#include "startup/fatal.h"

namespace {

HANDLE programFile = INVALID_HANDLE_VALUE;
int64_t programFileSize = 0;

bool MoveTo(int64_t offset) {
  LONG high = static_cast<LONG>(offset >> 32);
  DWORD low = SetFilePointer(programFile, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN);
  return !(low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR);
}

void SystemErrorText(DWORD error, String& text) {
  char buffer[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                buffer, sizeof buffer, nullptr);
  text.Assign(buffer, static_cast<int32_t>(length));
  text.TrimRight();
}

}  // namespace

bool OpenProgramFile(const char* path, int32_t& errorNumber, String& errorText) {
  if (programFile != INVALID_HANDLE_VALUE) CloseHandle(programFile);
  programFileSize = 0;
  programFile = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (programFile == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    errorNumber = static_cast<int32_t>(error);
    SystemErrorText(error, errorText);
    return false;
  }
  DWORD high = 0;
  DWORD low = GetFileSize(programFile, &high);
  programFileSize = (static_cast<int64_t>(high) << 32) | low;
  return true;
}

int64_t ProgramFileSize() { return programFileSize; }

bool ReadProgramFile(int64_t offset, void* destination, int32_t n) {
  if (programFile == INVALID_HANDLE_VALUE || offset < 0 || n < 0 || offset + n > programFileSize) return false;
  if (n == 0) return true;
  if (!MoveTo(offset)) return false;
  DWORD read = 0;
  return ReadFile(programFile, destination, static_cast<DWORD>(n), &read, nullptr) && read == static_cast<DWORD>(n);
}

bool SeekProgramFile(int64_t offset) { return programFile != INVALID_HANDLE_VALUE && MoveTo(offset); }

void OpenOwnFile() {
  char moduleName[MAX_PATH + 1] = {0};
  GetModuleFileNameA(nullptr, moduleName, MAX_PATH);
  String path = ProgramPathFromCommandLine(GetCommandLineA());
  if (path.IsEmpty()) path = moduleName;
  int32_t errorNumber = 0;
  String errorText;
  if (OpenProgramFile(path.Text(), errorNumber, errorText)) return;
  if (OpenProgramFile(moduleName, errorNumber, errorText)) return;
  FatalFormat("Error code 1: The self-extracting archive could not open itself.\r\nFilename: %s\r\nError #%d: %s",
              path.Text(), errorNumber, errorText.Text());
}
