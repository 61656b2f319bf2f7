// tests/win32/directories_test.cpp: directories, drives, attributes, the program's own path,
// temporary names and the system's error texts under wine.
#include "core/directories.h"

#include <windows.h>
#undef RemoveDirectory

#include <gtest/gtest.h>

#include <string>

#include "core/drives.h"
#include "core/file_attributes.h"
#include "core/own_path.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "core/temp_file.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Checks the helpers for directories, drives, attributes, the program's own path, temporary names
// and error texts against the real file system. Most tests work in a ScratchFolder of their own,
// and results are confirmed by direct Windows calls such as the one in IsDirectory, so that a
// helper does not vouch for itself. The current directory, the last error and the temporary folder
// belong to the process or thread, so tests that touch them have to put back or clean up what they
// change.
bool IsDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // The failure value has every bit set, so the directory bit alone would make a missing path look
  // like a directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(DirectoriesTest, CreateDirectoryTreeMakesEveryLevel) {
  ScratchFolder scratch;
  EXPECT_TRUE(CreateDirectoryTree(scratch.JoinString("a\\b\\c")));
  EXPECT_TRUE(IsDirectory(scratch.Join("a")));
  EXPECT_TRUE(IsDirectory(scratch.Join("a\\b\\c")));
  // A tree that already exists counts as success, also with a closing backslash.
  EXPECT_TRUE(CreateDirectoryTree(scratch.JoinString("a\\b\\c\\")));
  EXPECT_TRUE(CreateDirectoryTree("C:\\"));
  EXPECT_FALSE(CreateDirectoryTree("  "));
  ASSERT_TRUE(PutFile(scratch.Join("file"), ""));
  // A file stands where a parent directory is needed, so the level below it cannot be made.
  EXPECT_FALSE(CreateDirectoryTree(scratch.JoinString("file\\sub")));
}

TEST(DirectoriesTest, RemoveDirectoryNeverTakesADriveRoot) {
  ScratchFolder scratch;
  ASSERT_TRUE(CreateDirectoryA(scratch.Join("gone").c_str(), nullptr));
  EXPECT_TRUE(RemoveDirectory(scratch.JoinString("gone\\")));
  EXPECT_FALSE(IsDirectory(scratch.Join("gone")));
  // The root is refused in both spellings, with and without the backslash.
  EXPECT_FALSE(RemoveDirectory("C:\\"));
  EXPECT_FALSE(RemoveDirectory("C:"));
  EXPECT_TRUE(IsDirectory("C:\\"));
  ASSERT_TRUE(CreateDirectoryA(scratch.Join("full").c_str(), nullptr));
  ASSERT_TRUE(PutFile(scratch.Join("full\\x"), ""));
  // A directory with content is refused; removal does not descend into it.
  EXPECT_FALSE(RemoveDirectory(scratch.JoinString("full")));
}

TEST(DirectoriesTest, DirectoryExistsRestoresTheCurrentDirectory) {
  ScratchFolder scratch;
  String before = CurrentDirectory();
  EXPECT_TRUE(DirectoryExists(scratch.Path().c_str()));
  EXPECT_FALSE(DirectoryExists(scratch.JoinString("missing")));
  EXPECT_FALSE(DirectoryExists(" "));
  // The check must have no side effect on the process: the current directory is the same after a
  // hit, a miss and a blank name.
  EXPECT_EQ(Str(CurrentDirectory()), Str(before));
}

TEST(DirectoriesTest, CurrentDirectoryLongerThanTheFirstBuffer) {
  ScratchFolder scratch;
  // The two names and the backslash between them add 121 characters to the scratch path, which
  // forces the second, larger read of the current directory.
  std::string deep = scratch.Join(std::string(60, 'd') + "\\" + std::string(60, 'e'));
  ASSERT_TRUE(CreateDirectoryTree(deep.c_str()));
  String before = CurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectoryA(deep.c_str()));
  String current = CurrentDirectory();
  // Goes back before the comparison, so a failed check does not leave the process inside the
  // scratch folder; Windows refuses to remove a directory that is a process's current one.
  SetCurrentDirectoryA(before.Text());
  EXPECT_EQ(Str(current), deep);
}

TEST(DrivesTest, DrivesAndSpace) {
  EXPECT_TRUE(DriveExists("C:\\windows"));
  // A bare letter is enough, in either case, while a network share has no drive and is refused.
  EXPECT_TRUE(DriveExists("c"));
  EXPECT_FALSE(DriveExists("\\\\server\\share"));
  EXPECT_FALSE(DriveExists(""));
  uint64_t freeBytes = 0, totalBytes = 0;
  ASSERT_TRUE(DiskSpace("C:\\anything", freeBytes, totalBytes));
  EXPECT_GT(totalBytes, 0u);
  EXPECT_LE(freeBytes, totalBytes);
  // The same drive measured again; other programs write to it meanwhile, so allow some drift.
  int64_t again = FreeSpace("C:");
  int64_t drift = again - static_cast<int64_t>(freeBytes);
  // The allowance is 256 MiB: 256 shifted left by 20 bits is 268435456 bytes.
  EXPECT_LT(drift < 0 ? -drift : drift, int64_t{256} << 20);
  // -1 marks failure here, so that a full drive can still report 0 bytes.
  EXPECT_EQ(FreeSpace("1:\\"), -1);
  EXPECT_FALSE(DiskSpace("\\x", freeBytes, totalBytes));
  int32_t cluster = ClusterSize("C:\\");
  EXPECT_GT(cluster, 0);
  EXPECT_EQ(cluster % 512, 0);
  EXPECT_EQ(ClusterSize(""), -1);
}

TEST(FileAttributesTest, BitsAreChangedOnlyWhereAsked) {
  ScratchFolder scratch;
  String name = scratch.JoinString("file.txt");
  ASSERT_TRUE(PutFile(scratch.Join("file.txt"), ""));
  EXPECT_FALSE(IsReadOnly(name));
  EXPECT_TRUE(SetReadOnly(name, true));
  EXPECT_TRUE(IsReadOnly(name));
  EXPECT_TRUE(SetAttributeBits(name, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN));
  int32_t both = GetAttributes(name);
  EXPECT_NE(both & FILE_ATTRIBUTE_HIDDEN, 0);
  EXPECT_NE(both & FILE_ATTRIBUTE_READONLY, 0);
  EXPECT_TRUE(SetAttributeBits(name, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN));  // no change
  // Clears both bits in one call, leaving the others to the caller's mask.
  EXPECT_TRUE(ClearAttributes(name, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_FALSE(IsReadOnly(name));
  EXPECT_EQ(GetAttributes(name) & FILE_ATTRIBUTE_HIDDEN, 0);
  EXPECT_EQ(GetAttributes(scratch.JoinString("missing")), -1);
  EXPECT_EQ(GetAttributes(String()), -1);
  // GetAttributes gives -1 for a missing file, which has the read-only bit set like all others, so
  // IsReadOnly must rule out the failure before testing the bit.
  EXPECT_FALSE(IsReadOnly(scratch.JoinString("missing")));
  EXPECT_FALSE(SetReadOnly(scratch.JoinString("missing"), true));
  EXPECT_FALSE(SetAttributes(" ", 0));
}

TEST(OwnPathTest, TheTestProgramItself) {
  String path = OwnPath();
  EXPECT_EQ(Str(OwnName()), "win32_tests.exe");
  EXPECT_EQ(Str(JoinOwnDirectory("win32_tests.exe")), Str(path));
  EXPECT_EQ(OwnDriveLetter(), DriveLetter(path));
  String relative("sub\\file");
  // The path is rewritten in place: sub\file becomes the program's directory followed by
  // \sub\file.
  EXPECT_TRUE(MakeAbsoluteToOwnDirectory(relative));
  EXPECT_EQ(Str(relative), Str(OwnDirectory()) + "\\sub\\file");
}

TEST(TempFileTest, NamesStartWithThePrefixAndExist) {
  ScratchFolder scratch;
  String inFolder = TempFileName(scratch.Path().c_str());
  ASSERT_FALSE(inFolder.IsEmpty());
  EXPECT_EQ(Str(DirectoryOf(inFolder)), scratch.Path());
  EXPECT_EQ(Str(NameOf(inFolder)).substr(0, 3), "ZPK");
  EXPECT_TRUE(PathPresent(Str(inFolder)));
  String second = TempFileName(scratch.Path().c_str());
  // The first file exists on disk by now, which is what keeps its name from being handed out
  // again.
  EXPECT_NE(Str(second), Str(inFolder));
  String inTemp = TempFileName(String());
  EXPECT_TRUE(SamePath(DirectoryOf(inTemp), Process.TempDir));
  // This file lies in the shared temporary folder, outside the scratch folder, so the test deletes
  // it itself.
  DeleteFileA(inTemp.Text());
  EXPECT_TRUE(TempFileName(scratch.JoinString("missing")).IsEmpty());
}

TEST(SystemErrorTest, TextsComeFromTheSystem) {
  EXPECT_TRUE(SystemErrorText(0).IsEmpty());
  EXPECT_FALSE(SystemErrorText(ERROR_FILE_NOT_FOUND).IsEmpty());
  // LastErrorText takes its code from the thread's last error, so the code is planted directly
  // before the call.
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(Str(LastErrorText()), Str(SystemErrorText(ERROR_ACCESS_DENIED)));
}

}  // namespace
