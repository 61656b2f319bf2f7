// tests/win32/file_version_test.cpp: reading version texts from version resources under wine, on
// the test program itself (tests/win32/version_fixture.rc) and on files without one.
#include "core/file_version.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks GetFileVersionText in its plain and its padded form on three kinds of file: the running
// test program, files without a version resource, and kernel32.dll. OwnPath supplies the first, so
// the expected numbers have to change together with the program's own resource.
std::string OwnPath() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

TEST(GetFileVersionText, ReadsTheFirstTranslationsFileVersion) {
  std::string path = OwnPath();
  EXPECT_EQ("5.1.2600.2180", std::string(GetFileVersionText(path.c_str(), false).Text()));
  // Each part is padded to ten digits, enough for any 32-bit number, so 5 becomes 0000000005 and
  // padded texts sort as their numbers do.
  EXPECT_EQ("0000000005.0000000001.0000002600.0000002180",
            std::string(GetFileVersionText(path.c_str(), true).Text()));
}

TEST(GetFileVersionText, FilesWithoutAResourceGiveAnEmptyText) {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  ASSERT_NE(0u, GetTempPathA(MAX_PATH, folder));
  // With 0 as the number, the system creates the file as well as naming it, so it has to be
  // deleted.
  ASSERT_NE(0u, GetTempFileNameA(folder, "ver", 0, path));  // an empty file
  EXPECT_TRUE(GetFileVersionText(path, true).IsEmpty());
  DeleteFileA(path);
  EXPECT_TRUE(GetFileVersionText(path, true).IsEmpty());  // now missing
  EXPECT_TRUE(GetFileVersionText("", true).IsEmpty());
  EXPECT_TRUE(GetFileVersionText(nullptr, true).IsEmpty());
}

TEST(GetFileVersionText, ASystemLibraryHasOne) {
  char path[MAX_PATH];
  UINT length = GetSystemDirectoryA(path, MAX_PATH);
  ASSERT_GT(length, 0u);
  std::string kernel = std::string(path, length) + "\\kernel32.dll";
  String version = GetFileVersionText(kernel.c_str(), false);
  EXPECT_FALSE(version.IsEmpty());
  // The version depends on the system, so only a lower bound is checked.
  EXPECT_GT(CompareVersions(version.Text(), "1.0"), 0);
}

}  // namespace
