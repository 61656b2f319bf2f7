// tests/e2e/file_holder_win32.cpp: holds files open without sharing, as a running program holds
// its own files, for the scenarios of files in use.
//   file_holder MARKER SECONDS PATH...
// Opens each PATH for reading with no sharing, then creates MARKER (so the scenario knows the
// files are held) and keeps them open until MARKER is deleted, at most SECONDS. Exit code 0, or 2
// when a PATH cannot be opened.
#include <windows.h>

#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc < 4) return 3;
  for (int i = 3; i < argc; ++i) {
    HANDLE held = CreateFileA(argv[i], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 2;
  }
  HANDLE marker = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(marker, "held", 4, &written, nullptr);
  CloseHandle(marker);
  for (int tenths = atoi(argv[2]) * 10; tenths > 0; --tenths) {
    if (GetFileAttributesA(argv[1]) == INVALID_FILE_ATTRIBUTES) break;
    Sleep(100);
  }
  return 0;
}
