// tests/win32/shell_links_test.cpp: link files made by CreateShellLink, read back through the
// shell's own link object.
#include "install/shell_links.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/link_reader.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Holds COM open on the test's thread around each test, because the shell's link object is a COM
// object; each CoInitialize is paired with a CoUninitialize.
class ShellLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { CoInitialize(nullptr); }
  void TearDown() override { CoUninitialize(); }
  ScratchFolder folder;
};

TEST_F(ShellLinksTest, EveryFieldReadsBack) {
  // Neither "sub" nor "deeper" exists yet, as ScratchFolder creates only its own folder, so
  // success requires the missing parents to be made.
  String link = folder.JoinString("sub\\deeper\\Tool");
  String target("C:\\windows\\notepad.exe");
  ASSERT_TRUE(CreateShellLink(link, target, String("-q \"a b\""), String("C:\\windows"),
                              String("C:\\windows\\system32\\shell32.dll")));
  // CreateShellLink changes its first argument to the name really written, so the link is read
  // back through `link`.
  EXPECT_EQ(Str(link), folder.Join("sub\\deeper\\Tool.LNK"));
  LinkContents read = ReadLink(Str(link));
  ASSERT_TRUE(read.loaded);
  EXPECT_EQ(read.target, "C:\\windows\\notepad.exe");
  EXPECT_EQ(read.arguments, "-q \"a b\"");
  EXPECT_EQ(read.workingDir, "C:\\windows");
  EXPECT_EQ(read.icon, "C:\\windows\\system32\\shell32.dll");
  EXPECT_EQ(read.iconIndex, 0);
}

TEST_F(ShellLinksTest, EmptyIconIsTheTargetAndEmptyTextsStayUnset) {
  String link = folder.JoinString("Plain.lnk");
  ASSERT_TRUE(CreateShellLink(link, String("C:\\windows\\notepad.exe"), String(), String(),
                              String()));
  // The extension added elsewhere is upper case, yet the lower-case one given here is recognised.
  EXPECT_EQ(Str(link), folder.Join("Plain.lnk")) << "a path holding .lnk gets no second extension";
  LinkContents read = ReadLink(Str(link));
  ASSERT_TRUE(read.loaded);
  EXPECT_EQ(read.icon, "C:\\windows\\notepad.exe");
  EXPECT_EQ(read.iconIndex, 0);
  EXPECT_EQ(read.arguments, "");
  EXPECT_EQ(read.workingDir, "");
}

TEST_F(ShellLinksTest, PathBeyondTheLimitIsRefused) {
  // 300 characters plus the folder's path exceed MAX_PATH, which is 260. The call must report
  // failure and leave no file.
  String link = folder.JoinString(std::string(300, 'n'));
  EXPECT_FALSE(CreateShellLink(link, String("C:\\windows\\notepad.exe"), String(), String(),
                               String()));
  EXPECT_FALSE(PathPresent(Str(link)));
}

}  // namespace
