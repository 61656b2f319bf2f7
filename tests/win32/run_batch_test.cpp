// tests/win32/run_batch_test.cpp: command batches run end to end through wine's interpreter: the
// file's place and text, the caller's directory as the current directory, the wait, and the
// removal of the file and its folder.
#include "install/batch_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/process.h"
#include "process/process_state.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Lower-cases `text` so that paths can be compared as Windows treats them, without regard to case.
// The cast to unsigned char matters because tolower is undefined for the negative values a signed
// char can give.
std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Cuts line ends and spaces from the end only, since `echo` and `cd` end their output with "\r\n".
// Blanks inside a path stay, and text made of nothing else becomes empty.
std::string TrimLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// The names of the batch folders now under TempDir.
std::vector<std::string> BatchFolders() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((Str(Process.TempDir) + "\\XARU*.TMP").c_str(), &entry);
  // Nothing matching also gives an invalid handle, so an empty list means no batch folder is left.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return names;
}

// Fixture that points the global Process state at directories inside `scratch` and puts it back
// afterwards. `scratch` is built before SetUp and its constructor runs InitSystemDefaults, so the
// TempDir saved here is already filled in.
class RunBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved ahead of the asserts: TearDown runs even when SetUp fails fatally, and would otherwise
    // restore blank values.
    savedAutomatic = Process.AutomaticMode;
    savedInstallDir = Process.InstallDir;
    savedTempDir = Process.TempDir;
    // The space in the name makes each test cover a directory that needs quoting.
    installDir = scratch.Join("Install Dir");
    ASSERT_TRUE(CreateDirectoryA(installDir.c_str(), nullptr));
    Process.InstallDir = installDir.c_str();
    // A temporary directory of this test's own, so batch folders of tests running beside it
    // never show in its listings.
    ASSERT_TRUE(CreateDirectoryA(scratch.Join("temp").c_str(), nullptr));
    Process.TempDir = scratch.JoinString("temp");
  }
  void TearDown() override {
    Process.AutomaticMode = savedAutomatic;
    Process.InstallDir = savedInstallDir;
    Process.TempDir = savedTempDir;
  }

  // Runs `commands` with `installDir` as the caller's directory and returns the batch's exit code,
  // or kRunNotStarted when nothing was launched.
  uint32_t Run(const std::string& commands, bool hidden = true) {
    return RunBatch(String(installDir.c_str()), hidden, String(commands.c_str()));
  }

  ScratchFolder scratch;
  std::string installDir;
  bool savedAutomatic = false;
  String savedInstallDir;
  String savedTempDir;
};

TEST_F(RunBatchTest, RunsInTheCallersDirectoryFromAPrivateFolderAndCleansUp) {
  // The relative names land in the current directory, which shows what that was. `%~f0` is the
  // batch's own full path, and the copy keeps its text after the original is deleted.
  uint32_t result = Run("cd > where.txt\r\n"
                        "echo %~f0> \"%InstallDir%\\self.txt\"\r\n"
                        "copy \"%~f0\" copy.bat > nul\r\n"
                        "exit /b 7\r\n");
  EXPECT_EQ(result, 7u);   // awaited: the batch's exit code came back

  EXPECT_EQ(Lower(TrimLineEnd(GetFile(installDir + "\\where.txt"))), Lower(installDir));
  std::string self = TrimLineEnd(GetFile(installDir + "\\self.txt"));
  std::string tempDir = Str(Process.TempDir);
  // "\xaru" is 5 characters, so this compares the temporary directory plus the start of the
  // folder's name.
  EXPECT_EQ(Lower(self.substr(0, tempDir.size() + 5)), Lower(tempDir + "\\xaru")) << self;
  // "\xarubat.bat" is 12 characters; cutting them off below leaves the private folder, which must
  // be gone too.
  EXPECT_EQ(Lower(self.substr(self.size() - 12)), "\\xarubat.bat") << self;
  EXPECT_FALSE(PathPresent(self));
  EXPECT_FALSE(PathPresent(self.substr(0, self.size() - 12)));
  EXPECT_TRUE(BatchFolders().empty());
  EXPECT_FALSE(PathPresent(installDir + "\\XARUBAT.BAT"));

  std::string text = GetFile(installDir + "\\copy.bat");
  std::string head = "@echo off\r\nSET InstallDir=" + installDir + "\r\nSET InstallDrive=C:\r\n" +
                     "SET UninstallDir=";
  EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
  EXPECT_NE(text.find("\r\nSET AppDataAllDir="), std::string::npos);
  EXPECT_NE(text.find("\r\ncd > where.txt\r\n"), std::string::npos);
}

TEST_F(RunBatchTest, TheBatchSeesTheDirectoryVariables) {
  // `set` without arguments lists the environment the batch runs with.
  Run("set > env.txt\r\n");
  std::string env = GetFile(installDir + "\\env.txt");
  char system[MAX_PATH];
  ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
  EXPECT_NE(Lower(env).find(Lower("InstallDir=" + installDir + "\r\n")), std::string::npos) << env;
  EXPECT_NE(Lower(env).find(Lower(std::string("SystemDir=") + system + "\r\n")), std::string::npos);
  EXPECT_NE(env.find("\r\nCommonDir="), std::string::npos);
  // The installer's drive: the letter alone as a variable, with its colon as a batch line.
  char own[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, own, MAX_PATH), 0u);
  EXPECT_NE(env.find(std::string("\r\nInstallerDrive=") + own[0] + ":\r\n"), std::string::npos) << env;
}

TEST_F(RunBatchTest, LineEndsAreNormalisedBeforeTheRun) {
  // One line ends in a bare LF, one in a bare CR and the last in nothing; each command must still
  // run on its own.
  Run("echo one> a.txt\necho two> b.txt\recho three> c.txt");
  EXPECT_EQ(TrimLineEnd(GetFile(installDir + "\\a.txt")), "one");
  EXPECT_EQ(TrimLineEnd(GetFile(installDir + "\\b.txt")), "two");
  EXPECT_EQ(TrimLineEnd(GetFile(installDir + "\\c.txt")), "three");
}

TEST_F(RunBatchTest, PausesAreDroppedWhenHiddenOrAutomatic) {
  // Each batch copies itself, so the text it ran shows whether its pause stayed.
  const std::string pauseLine = "\r\n@pause\r\n";
  Run("copy \"%~f0\" hidden.bat > nul\r\n@pause\r\n", true);
  Process.AutomaticMode = true;
  Run("copy \"%~f0\" automatic.bat > nul\r\n@pause\r\n", false);
  for (const char* copy : {"\\hidden.bat", "\\automatic.bat"}) {
    std::string text = GetFile(installDir + copy);
    // "@echo off\r\n" is 11 characters. This also fails for a missing copy, whose "<missing>" text
    // would pass the pause check below.
    EXPECT_EQ(text.compare(0, 11, "@echo off\r\n"), 0) << copy;
    EXPECT_EQ(text.find(pauseLine), std::string::npos) << copy;
  }
}

TEST_F(RunBatchTest, BlankCommandsWriteAndRunNothing) {
  EXPECT_EQ(Run(""), kRunNotStarted);
  EXPECT_EQ(Run(" \r\n\t"), kRunNotStarted);
  EXPECT_TRUE(BatchFolders().empty());
}

TEST_F(RunBatchTest, NothingRunsWithoutATemporaryDirectory) {
  // TearDown puts the real directory back.
  Process.TempDir = scratch.JoinString("no such folder");
  EXPECT_EQ(Run("echo ran> ran.txt\r\n"), kRunNotStarted);
  EXPECT_FALSE(PathPresent(installDir + "\\ran.txt"));
}

}  // namespace
