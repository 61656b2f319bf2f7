// core/file_error.h: the numbered results of opening a file and their fixed English texts.
//
// DiskFile::Open returns these codes; kFileReadFailed is what a whole-file read reports, and
// kFileTooManyIndexed, kFileCorrupted and kFileDeletionFailed exist so that callers can report
// those conditions in the same words.
#ifndef CORE_FILE_ERROR_H
#define CORE_FILE_ERROR_H

#include <stdint.h>

enum FileError : int32_t {
  kFileOpened = 0,
  kFileUnknownError = 1,
  kFileInvalidName = 2,
  kFileNotFound = 3,
  kFileDirectoryMissing = 4,
  kFileLocked = 5,
  kFileReadFailed = 6,
  kFileTooManyOpen = 7,
  kFileInvalidParameter = 8,
  kFileExists = 9,
  kFileTooManyIndexed = 10,
  kFileAccessDenied = 11,
  kFileReadOnly = 12,
  kFileCorrupted = 13,
  kFileDeletionFailed = 14,
};

// The fixed text of `code`; any code outside 0-14 gives "An unknown error occurred.". Never null.
const char* FileErrorText(int32_t code);

#endif
