// core/file_error.cpp: the fixed texts of the file-open results.
#include "core/file_error.h"

namespace {

// Turns a file result code into its text by using the code as the index into a table. The texts
// must therefore stay in the order of the FileError values.
const char* const kFileErrorTexts[] = {
    "The file was successfully opened.",
    "An unknown error occurred.",
    "The filename is invalid.",
    "The file was not found.",
    "The directory does not exist.",
    "The file is locked by another application.",
    "Failed to read the file into memory.",
    "Too many files are already open.",
    "An invalid parameter was used.",
    "The file already exists.",
    "Too many indexed files exist.",
    "Access denied.",
    "The file's Read-Only attribute is set.",
    "The file's contents are corrupted.",
    "Deletion failed.",
};

const int32_t kFileErrorCount = sizeof(kFileErrorTexts) / sizeof(kFileErrorTexts[0]);

}  // namespace

const char* FileErrorText(int32_t code) {
  // The bound follows the table's size; with 15 texts, -1 and 15 both fall back to the text at
  // index 1.
  if (code < 0 || code >= kFileErrorCount) return kFileErrorTexts[kFileUnknownError];
  return kFileErrorTexts[code];
}
