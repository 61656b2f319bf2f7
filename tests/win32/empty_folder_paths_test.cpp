// tests/win32/empty_folder_paths_test.cpp: a folder variable without a value never turns a path
// into one at the drive's root or in the current directory, under wine: a deletion through the
// empty %SharedDir% is skipped and logged, a shared file without a shared folder is refused.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "archive/install_settings.h"
#include "install/file_deletions.h"
#include "install/file_destination.h"
#include "install/file_loop.h"
#include "install/install_log.h"
#include "tests/win32/scratch_folder.h"

namespace {

class EmptyFolderPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    Process.InstallDir = String(folder.Path().c_str());
    Settings.SharedPath.Clear();
    InstallLogText.Clear();
    // At the root of the drive, where an empty %SharedDir% would point the pattern.
    victimFolder = "C:\\xaru-victim-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(victimFolder.c_str(), nullptr);
  }
  void TearDown() override {
    DeleteFileA((victimFolder + "\\keep.txt").c_str());
    RemoveDirectoryA(victimFolder.c_str());
    Settings.FileDeletions.Clear();
    InstallLogText.Clear();
  }

  ScratchFolder folder;
  std::string victimFolder;
};

TEST_F(EmptyFolderPathsTest, ADeletionThroughAnEmptyVariableIsSkippedAndLogged) {
  ASSERT_TRUE(PutFile(victimFolder + "\\keep.txt", "keep"));
  ASSERT_TRUE(PutFile(folder.Join("old.txt"), "old"));
  std::string line = "%SharedDir%" + victimFolder.substr(2) + "\\*.txt";
  FileDeletion record;
  record.FileSpec = String((line + "\r\n*.txt").c_str());
  Settings.FileDeletions.Append(record);
  RunFileDeletions();
  EXPECT_EQ(GetFile(victimFolder + "\\keep.txt"), "keep");
  EXPECT_FALSE(PathPresent(folder.Join("old.txt"))) << "the other line of the record still runs";
  std::string log = Str(InstallLogText);
  EXPECT_NE(log.find("Deletion '" + line + "' skipped: a folder variable in it is empty\r\n"),
            std::string::npos)
      << log;
}

TEST_F(EmptyFolderPathsTest, ASharedFileWithoutASharedFolderIsRefused) {
  FileEntry entry;
  entry.FileName = "shared.dll";
  entry.Kind = kSharedFolder;
  Destination plain = ResolveDestination(entry);
  entry.TargetOverride = "%SharedDir%\\sub\\shared.dll";
  entry.Kind = kInstallFolder;
  Destination target = ResolveDestination(entry);
  String report;
  EXPECT_TRUE(RefusedDestination(plain, String("Could not create"), report)) << Str(plain.path);
  EXPECT_TRUE(RefusedDestination(target, String("Could not create"), report)) << Str(target.path);
  EXPECT_EQ(Str(target.path), "%SharedDir%\\sub\\shared.dll");
}

}  // namespace
