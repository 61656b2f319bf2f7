// tests/host/file_error_test.cpp: the fixed texts of the file-open results.
#include "core/file_error.h"

#include <gtest/gtest.h>

namespace {

// Checks that each file-open result gives its fixed English text, and that other codes get a
// general one.
TEST(FileErrorTest, TextsByCode) {
  EXPECT_STREQ(FileErrorText(kFileOpened), "The file was successfully opened.");
  EXPECT_STREQ(FileErrorText(kFileNotFound), "The file was not found.");
  EXPECT_STREQ(FileErrorText(kFileLocked), "The file is locked by another application.");
  EXPECT_STREQ(FileErrorText(kFileReadOnly), "The file's Read-Only attribute is set.");
  EXPECT_STREQ(FileErrorText(kFileDeletionFailed), "Deletion failed.");
  // Negative and too large codes must not index past the texts; they still give a printable
  // sentence, never null.
  for (int32_t code : {-1, 15, 1000}) {
    EXPECT_STREQ(FileErrorText(code), "An unknown error occurred.") << code;
  }
}

}  // namespace
