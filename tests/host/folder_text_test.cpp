// tests/host/folder_text_test.cpp: the text rules of the folder queries.
#include "core/folder_text.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

// Checks rules that work on the text of folder paths alone, so none of the folders named here has
// to exist. TrimShellFolderValue and ReplaceFirstSystemRoot change the String they are given,
// which is why Trimmed wraps the first to give a result. ParentFolder and WebServerFolderOf return
// new text instead, so calls can be nested to climb several levels.
std::string Trimmed(const char* value) {
  String text(value);
  TrimShellFolderValue(text);
  return Bytes(text);
}

TEST(FolderTextTest, ShellFolderValueLosesOneBackslashFromFourCharacters) {
  // Three characters are a drive root, whose backslash must stay: on Windows "C:" alone means the
  // current folder of that drive.
  EXPECT_EQ(Trimmed("C:\\"), "C:\\");
  EXPECT_EQ(Trimmed("C:\\Documents\\"), "C:\\Documents");
  EXPECT_EQ(Trimmed("C:\\a\\\\"), "C:\\a\\");
  EXPECT_EQ(Trimmed("C:\\a"), "C:\\a");
  EXPECT_EQ(Trimmed(""), "");
}

TEST(FolderTextTest, LevelsUp) {
  String startup("X:\\All\\Start Menu\\Programs\\Startup");
  EXPECT_EQ(Bytes(ParentFolder(startup)), "X:\\All\\Start Menu\\Programs");
  EXPECT_EQ(Bytes(ParentFolder(ParentFolder(startup))), "X:\\All\\Start Menu");
  EXPECT_EQ(Bytes(ParentFolder(String("X:\\a"))), "X:");
  // A trailing backslash counts as a level of its own here, so only that backslash goes.
  EXPECT_EQ(Bytes(ParentFolder(String("X:\\a\\"))), "X:\\a");
  EXPECT_EQ(Bytes(ParentFolder(String("nothing"))), "");
  EXPECT_EQ(Bytes(ParentFolder(String())), "");
}

TEST(FolderTextTest, WebServerFolderIsAboveTheRoot) {
  EXPECT_EQ(Bytes(WebServerFolderOf(String("c:\\Inetpub\\wwwroot"))), "c:\\Inetpub");
  // Here the trailing backslash is ignored; ParentFolder would stop at "d:\web\root".
  EXPECT_EQ(Bytes(WebServerFolderOf(String("d:\\web\\root\\"))), "d:\\web");
  EXPECT_EQ(Bytes(WebServerFolderOf(String("d:\\root"))), "d:");
}

TEST(FolderTextTest, BootDriveLetter) {
  struct Case {
    const char* value;
    char letter;
  };
  // A letter counts only with a colon straight after it; everything else falls back to C.
  const Case cases[] = {{"d:\\", 'D'}, {"E:", 'E'}, {"", 'C'}, {"1:", 'C'}, {"dx\\", 'C'}, {"d", 'C'}};
  for (const Case& c : cases) EXPECT_EQ(BootDriveLetterOf(String(c.value)), c.letter) << c.value;
}

TEST(FolderTextTest, OnlyTheFirstSystemRootIsReplaced) {
  String list("%SYSTEMROOT%\\inf;%SystemRoot%\\other");
  EXPECT_TRUE(ReplaceFirstSystemRoot(list, String("C:\\WINDOWS")));
  EXPECT_EQ(Bytes(list), "C:\\WINDOWS\\inf;%SystemRoot%\\other");

  String plain("D:\\drivers");
  EXPECT_FALSE(ReplaceFirstSystemRoot(plain, String("C:\\WINDOWS")));
  EXPECT_EQ(Bytes(plain), "D:\\drivers");

  String kept("%SystemRoot%\\inf");
  // An empty folder is refused, since putting it in would leave "\inf", a path on whatever drive
  // is current.
  EXPECT_FALSE(ReplaceFirstSystemRoot(kept, String()));
  EXPECT_EQ(Bytes(kept), "%SystemRoot%\\inf");
}

}  // namespace
