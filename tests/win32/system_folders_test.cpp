// tests/win32/system_folders_test.cpp: the folder queries against wine's shell and registry, and
// their registry sources and fallbacks made visible by setting the values they read.
#include "core/system_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "core/os_version.h"
#include "process/process_state.h"
#include "startup/system_defaults.h"
#include "tests/win32/registry_test_key.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Compares the folder queries with two kinds of evidence: what the shell, the system directory,
// the environment and the registry report, and what comes back after a test has written the
// registry value a query reads. Every test runs after the fixture's InitSystemDefaults call. The
// tests that write declare a SavedValue for the value before touching it, and that order has to
// stay. ShellPath supplies the shell's answer and Lower removes case differences before most path
// comparisons.
const char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// FALSE tells the shell not to create a folder that doesn't exist, so asking leaves the disk
// alone. A failed call gives an empty string, which then equals only an empty answer.
std::string ShellPath(int csidl) {
  char buffer[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathA(nullptr, buffer, csidl, FALSE)) return std::string();
  return buffer;
}

std::string Lower(std::string text) {
  // tolower is defined only for EOF and values that fit an unsigned char; a negative char from an
  // accented path has to be converted first.
  for (char& ch : text) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
  return text;
}

class SystemFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSystemDefaults(); }
};

TEST_F(SystemFoldersTest, EveryQueryAnswersWithoutTrailingBackslash) {
  // The queries share one signature, String with no arguments, so a table of function pointers can
  // run them all through the same two checks.
  String (*const queries[])() = {
      GetDesktopFolder,      GetCommonDesktopFolder,  GetInfFolder,           GetDocumentsFolder,
      GetCommonDocumentsFolder, GetFavoritesFolder,   GetCommonFavoritesFolder, GetFontsFolder,
      GetWebServerFolder,    GetMediaFolder,          GetProgramFilesFolder,  GetStartMenuFolder,
      GetCommonStartMenuFolder, GetProgramsFolder,    GetCommonProgramsFolder, GetStartupFolder,
      GetCommonStartupFolder, GetAppDataFolder,       GetCommonAppDataFolder, GetCommonFilesFolder,
      GetSystemFolder,
  };
  for (String (*query)() : queries) {
    std::string folder = Str(query());
    // "C:\" is three characters long, so an empty answer or a bare drive root fails here.
    EXPECT_GT(folder.size(), 3u) << folder;
    EXPECT_NE(folder.back(), '\\') << folder;
  }
}

TEST_F(SystemFoldersTest, ShellAndSystemSourcesComeFirst) {
  EXPECT_EQ(Lower(Str(GetProgramFilesFolder())), Lower(ShellPath(CSIDL_PROGRAM_FILES)));
  EXPECT_EQ(Lower(Str(GetCommonFilesFolder())), Lower(ShellPath(CSIDL_PROGRAM_FILES_COMMON)));
  EXPECT_EQ(Lower(Str(GetCommonAppDataFolder())), Lower(ShellPath(CSIDL_COMMON_APPDATA)));
  char system[MAX_PATH];
  ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
  // No Lower here: the system folder must match GetSystemDirectoryA letter for letter, unlike the
  // other comparisons in this test.
  EXPECT_EQ(Str(GetSystemFolder()), system);
  EXPECT_EQ(Lower(Str(GetFontsFolder())), Lower(Str(Process.WindowsDir) + "\\fonts"));
}

TEST_F(SystemFoldersTest, ProgramFilesFolders) {
  std::string programFiles = Str(GetProgramFilesFolder());
  // The environment variable replaces the expected folder for systems that keep Program Files
  // elsewhere; when it is unset, the usual English path is expected.
  const char* expected = getenv("XARU_EXPECT_PROGRAM_FILES");
  EXPECT_EQ(Lower(programFiles), Lower(expected ? expected : "C:\\Program Files"));
  EXPECT_EQ(Lower(Str(GetCommonFilesFolder())), Lower(programFiles + "\\Common Files"));
  RawValue registry = GetRawValue(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir");
  // An absent registry value is acceptable. Going through c_str() ends the text at its first NUL,
  // so a terminator kept in the raw data doesn't upset the comparison.
  if (registry.present) EXPECT_EQ(Lower(registry.data.c_str()), Lower(programFiles));
  printf("Program Files: %s\n", programFiles.c_str());
}

TEST_F(SystemFoldersTest, ShellFolderValuesLoseOneTrailingBackslash) {
  RegistryTestKey cleanup;   // a value of our own below the per-user "Shell Folders"
  const std::string name = "XaruTest " + cleanup.Name();
  SavedValue restore(HKEY_CURRENT_USER, kShellFolders, name.c_str());
  ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, kShellFolders, name.c_str(), "C:\\Documents\\"));
  EXPECT_EQ(Str(ShellFolderValue(name.c_str(), false)), "C:\\Documents");
  // A drive root keeps its backslash, because "C:" alone means the current folder on that drive.
  ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, kShellFolders, name.c_str(), "C:\\"));
  EXPECT_EQ(Str(ShellFolderValue(name.c_str(), false)), "C:\\");
  // The value was written below HKEY_CURRENT_USER only, so passing true must not find it.
  EXPECT_EQ(Str(ShellFolderValue(name.c_str(), true)), "");
}

TEST_F(SystemFoldersTest, ShellFolderValueDecidesTheDesktop) {
  SavedValue restore(HKEY_CURRENT_USER, kShellFolders, "Desktop");
  // The path needs no real X: drive; getting it back shows that the registry value decides, with
  // its last backslash removed.
  ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, kShellFolders, "Desktop", "X:\\Elsewhere\\Desk\\"));
  EXPECT_EQ(Str(GetDesktopFolder()), "X:\\Elsewhere\\Desk");
}

TEST_F(SystemFoldersTest, BootDrive) {
  const std::string setup = std::string(kCurrentVersion) + "\\Setup";
  SavedValue restore(HKEY_LOCAL_MACHINE, setup, "BootDir");
  struct Case {
    const char* value;
    char letter;
  };
  // Only a letter followed by a colon counts, and it comes back in upper case: "d:\" gives D. An
  // empty value, a digit before the colon, or a letter without a colon gives C.
  const Case cases[] = {{"d:\\", 'D'}, {"", 'C'}, {"1:", 'C'}, {"x\\", 'C'}};
  for (const Case& c : cases) {
    ASSERT_TRUE(PutRawText(HKEY_LOCAL_MACHINE, setup, "BootDir", c.value));
    EXPECT_EQ(GetBootDrive(), c.letter) << c.value;
  }
}

TEST_F(SystemFoldersTest, InfFolderExpandsTheFirstSystemRoot) {
  SavedValue restore(HKEY_LOCAL_MACHINE, kCurrentVersion, "DevicePath");
  // Two spellings of the same variable show how far expansion goes: with SystemRoot set to
  // C:\windows the answer is "C:\windows\inf;%SYSTEMROOT%\more". The second one stays as written
  // and the list isn't cut at the semicolon.
  ASSERT_TRUE(PutRawText(HKEY_LOCAL_MACHINE, kCurrentVersion, "DevicePath",
                         "%SystemRoot%\\inf;%SYSTEMROOT%\\more", REG_EXPAND_SZ));
  char systemRoot[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableA("SystemRoot", systemRoot, MAX_PATH), 0u);
  EXPECT_EQ(Str(GetInfFolder()), std::string(systemRoot) + "\\inf;%SYSTEMROOT%\\more");

  ASSERT_TRUE(PutRawText(HKEY_LOCAL_MACHINE, kCurrentVersion, "DevicePath", "D:\\drivers"));
  EXPECT_EQ(Str(GetInfFolder()), "D:\\drivers");
  // An empty value counts as no answer, so the INF folder below the Windows folder is used.
  ASSERT_TRUE(PutRawText(HKEY_LOCAL_MACHINE, kCurrentVersion, "DevicePath", ""));
  EXPECT_EQ(Str(GetInfFolder()), Str(Process.WindowsDir) + "\\INF");
}

TEST_F(SystemFoldersTest, WebFoldersFromTheServerKeyOrTheFallback) {
  const char kServer[] = "SOFTWARE\\Microsoft\\INetStp";
  // The first half needs the key to be absent, and an installed server's settings should not be
  // overwritten.
  if (RawKeyExists(HKEY_LOCAL_MACHINE, kServer)) GTEST_SKIP() << "a web server is installed";
  SavedValue restore(HKEY_LOCAL_MACHINE, kServer, "PathWWWRoot");
  EXPECT_EQ(Str(GetWebRootFolder()), "c:\\Inetpub\\wwwroot");
  EXPECT_EQ(Str(GetWebServerFolder()), "c:\\Inetpub");
  EXPECT_FALSE(RawKeyExists(HKEY_LOCAL_MACHINE, kServer));   // looked up without creating it
  ASSERT_TRUE(PutRawText(HKEY_LOCAL_MACHINE, kServer, "PathWWWRoot", "D:\\web\\root\\"));
  // The root folder is returned exactly as stored, while the server folder is its parent: the
  // trailing backslash and then "root" are dropped, leaving "D:\web".
  EXPECT_EQ(Str(GetWebRootFolder()), "D:\\web\\root\\");
  EXPECT_EQ(Str(GetWebServerFolder()), "D:\\web");
}

TEST_F(SystemFoldersTest, StartMenuFamily) {
  std::string startMenu = Lower(Str(GetStartMenuFolder()));
  std::string programs = Lower(Str(GetProgramsFolder()));
  EXPECT_EQ(Lower(ShellPath(CSIDL_STARTMENU)), startMenu);
  // Compares only the first startMenu.size() characters, so Programs must begin with the Start
  // Menu path; a shorter path counts as different.
  EXPECT_EQ(programs.compare(0, startMenu.size(), startMenu), 0) << programs;
  EXPECT_EQ(Lower(Str(GetStartupFolder())), Lower(ShellPath(CSIDL_STARTUP)));
  EXPECT_EQ(Lower(Str(GetCommonProgramsFolder())), Lower(ShellPath(CSIDL_COMMON_PROGRAMS)));
}

}  // namespace
