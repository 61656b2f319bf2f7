// tests/e2e/fake_signer_win32.cpp: stands in for osslsigncode in the Windows builder's scenario:
// reads the password from the file -readpass names, as the tool does (one read), notes it and its
// arguments in C:\fake-signer.txt, and "signs" by copying -in to -out.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(int argc, char** argv) {
  const char* passwordFile = nullptr;
  const char* input = nullptr;
  const char* output = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (strcmp(argv[i], "-readpass") == 0) passwordFile = argv[i + 1];
    if (strcmp(argv[i], "-in") == 0) input = argv[i + 1];
    if (strcmp(argv[i], "-out") == 0) output = argv[i + 1];
  }
  FILE* note = fopen("C:\\fake-signer.txt", "wb");
  if (note == nullptr || input == nullptr || output == nullptr) return 3;
  for (int i = 1; i < argc; ++i) fprintf(note, "argument: %s\n", argv[i]);
  if (passwordFile != nullptr) {
    char password[4096] = {};
    int file = _open(passwordFile, _O_RDONLY | _O_BINARY);
    int length = file < 0 ? -1 : _read(file, password, sizeof password - 1);
    if (file >= 0) _close(file);
    fprintf(note, "password: %s (%d bytes)\n", length < 0 ? "(unreadable)" : password, length);
  }
  fclose(note);
  return CopyFileA(input, output, TRUE) ? 0 : 4;
}
