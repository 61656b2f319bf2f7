// archive/program_file_host.cpp: the program file on the host, through stdio (tests and the builder's
// read-back of a finished installer).
#include "archive/program_file.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

namespace {

// Keeps one stdio stream and its size for the whole process. OpenProgramFile replaces both, and
// reads are checked against the size measured then, so a file that grows later is still read only
// up to its old length.
FILE* programFile = nullptr;
int64_t programFileSize = 0;

}  // namespace

bool OpenProgramFile(const char* path, int32_t& errorNumber, String& errorText) {
  if (programFile != nullptr) fclose(programFile);
  programFileSize = 0;
  programFile = fopen(path, "rb");
  // The size is found by seeking to the end, so a file that opens but cannot seek counts as not
  // opened.
  if (programFile == nullptr || fseeko(programFile, 0, SEEK_END) != 0) {
    // The error is taken before fclose, which may change errno.
    errorNumber = errno;
    errorText = strerror(errno);
    if (programFile != nullptr) fclose(programFile);
    programFile = nullptr;
    return false;
  }
  programFileSize = ftello(programFile);
  return true;
}

int64_t ProgramFileSize() { return programFileSize; }

bool ReadProgramFile(int64_t offset, void* destination, int32_t n) {
  if (programFile == nullptr || offset < 0 || n < 0 || offset + n > programFileSize) return false;
  if (n == 0) return true;
  if (fseeko(programFile, offset, SEEK_SET) != 0) return false;
  return fread(destination, 1, static_cast<size_t>(n), programFile) == static_cast<size_t>(n);
}

bool SeekProgramFile(int64_t offset) { return programFile != nullptr && fseeko(programFile, offset, SEEK_SET) == 0; }

void CloseProgramFile() {
  if (programFile != nullptr) fclose(programFile);
  programFile = nullptr;
  programFileSize = 0;
}
