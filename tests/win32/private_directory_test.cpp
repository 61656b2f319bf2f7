// tests/win32/private_directory_test.cpp: the journal's private folder made once (a second attempt
// is told the folder is there), and only a directory itself counts as a plain one. Wine keeps no
// access list it is given, so the entries are not read back here.
#include "core/private_directory.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win32/scratch_folder.h"

namespace {

TEST(PrivateDirectoryTest, MadeOnceAndPlain) {
  ScratchFolder scratch;
  String folder = scratch.JoinString("XARU-RUN-TEST");
  ASSERT_TRUE(CreatePrivateDirectory(folder));
  EXPECT_TRUE(PlainDirectory(folder));
  EXPECT_FALSE(CreatePrivateDirectory(folder));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreatePrivateDirectory(scratch.JoinString("missing\\below")));
}

TEST(PrivateDirectoryTest, FilesAndMissingPathsAreNoPlainDirectory) {
  ScratchFolder scratch;
  HANDLE file = CreateFileA(scratch.Join("file").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_FALSE(PlainDirectory(scratch.JoinString("file")));
  EXPECT_FALSE(PlainDirectory(scratch.JoinString("missing")));
  EXPECT_TRUE(PlainDirectory(String(scratch.Path().c_str())));
}

}  // namespace
