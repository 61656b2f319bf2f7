// tests/e2e/file_holder_win32.cpp: holds a file open without sharing, as a running program holds
// its own files, for the scenarios of files in use.
//   file_holder PATH MARKER SECONDS
// Opens PATH for reading with no sharing, then creates MARKER (so the scenario knows the file is
// held) and keeps the file open for SECONDS. Exit code 0, or 2 when PATH cannot be opened.
#include <windows.h>

#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc < 4) return 3;
  HANDLE held = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 2;
  HANDLE marker = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(marker);
  Sleep(static_cast<DWORD>(atoi(argv[3])) * 1000);
  CloseHandle(held);
  return 0;
}
