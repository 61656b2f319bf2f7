// core/file_error.cpp: the fixed texts of the file-open results.
#include "core/file_error.h"

#include <stddef.h>
#include <string.h>

namespace {

// The texts one after the other, each ended by its zero byte, in the order of the codes: no table
// of pointers to them.
constexpr char kFileErrorTexts[] =
    "The file was successfully opened.\0"
    "An unknown error occurred.\0"
    "The filename is invalid.\0"
    "The file was not found.\0"
    "The directory does not exist.\0"
    "The file is locked by another application.\0"
    "Failed to read the file into memory.\0"
    "Too many files are already open.\0"
    "An invalid parameter was used.\0"
    "The file already exists.\0"
    "Too many indexed files exist.\0"
    "Access denied.\0"
    "The file's Read-Only attribute is set.\0"
    "The file's contents are corrupted.\0"
    "Deletion failed.\0";

// The number of texts: the zero bytes in the list, less the one that ends the literal.
constexpr int32_t CountTexts(const char* texts, size_t size) {
  int32_t count = 0;
  for (size_t i = 0; i + 1 < size; ++i) count += texts[i] == 0;
  return count;
}
constexpr int32_t kFileErrorCount = CountTexts(kFileErrorTexts, sizeof kFileErrorTexts);
static_assert(kFileErrorCount == kFileDeletionFailed + 1, "a text for every code");

}  // namespace

const char* FileErrorText(int32_t code) {
  if (code < 0 || code >= kFileErrorCount) code = kFileUnknownError;
  const char* text = kFileErrorTexts;
  for (; code > 0; --code) text += strlen(text) + 1;
  return text;
}
