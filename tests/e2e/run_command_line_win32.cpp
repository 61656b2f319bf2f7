// tests/e2e/run_command_line_win32.cpp: runs a command line stored in the registry as Windows'
// list of programs runs an uninstall command: CreateProcess with no application name.
//   run_command_line KEY VALUE SECONDS     KEY below HKLM
// Prints "started: <image path>" and returns the program's exit code; 120 when the value cannot be
// read or the program not started, 121 when it did not end within SECONDS (it is then ended).
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  static char command[32768];
  DWORD size = sizeof(command) - 1;
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, argv[1], 0, KEY_READ, &key) != ERROR_SUCCESS) return 120;
  LONG read = RegQueryValueExA(key, argv[2], nullptr, &type, reinterpret_cast<BYTE*>(command), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return 120;
  command[size] = 0;
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return 120;
  }
  char image[MAX_PATH + 1] = {0};
  DWORD imageSize = MAX_PATH;
  QueryFullProcessImageNameA(process.hProcess, 0, image, &imageSize);
  printf("started: %s\n", image);
  fflush(stdout);
  DWORD exitCode = 121;
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(atoi(argv[3])) * 1000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &exitCode);
  } else {
    TerminateProcess(process.hProcess, 121);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}
