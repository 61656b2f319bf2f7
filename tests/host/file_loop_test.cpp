// tests/host/file_loop_test.cpp: the file loop's progress, shortcut records, removal rule and the
// texts of a placed file and of a directory that could not be made; the failure text of a file
// that could not be written.
#include "install/file_loop.h"

#include <gtest/gtest.h>

#include "install/write_failure.h"
#include "tests/host/string_test_util.h"

namespace {

// Checks the decisions the file loop makes for each entry, without touching a disk: the progress
// value, whether a shortcut record is made, whether the file is recorded for removal, and which
// destinations are refused. Entry builds a filled entry from a kind and flags, the two inputs that
// most of these rules depend on. The report texts are compared whole, line ends included.
TEST(FileLoop, ProgressRunsFrom45Below85) {
  EXPECT_EQ(FileLoopProgress(0, 3), 45);
  // The loop owns 40 points from 45 on, rounded down: 45 + 40 * 1 / 3 = 58.
  EXPECT_EQ(FileLoopProgress(1, 3), 58);
  EXPECT_EQ(FileLoopProgress(2, 3), 71);
  // 40 * 99999999 does not fit into 32 signed bits, so the product needs a wider type. The result
  // stays at 84, below the 85 where the loop's share ends.
  EXPECT_EQ(FileLoopProgress(99999999, 100000000), 84);
  // No files at all must not divide by zero.
  EXPECT_EQ(FileLoopProgress(0, 0), 45);
}

FileEntry Entry(uint32_t kind, uint32_t flags) {
  FileEntry entry;
  entry.FileName = "bin\\tool.exe";
  entry.Kind = kind;
  entry.Flags = flags;
  entry.Caption = "Tool";
  entry.ShortcutIcon = "tool.ico";
  entry.ShortcutArguments = "-x";
  entry.ShortcutWorkDir = "%InstallDir%";
  return entry;
}

// Kind 5 makes a record even without flags. For kind 0 a desktop or start menu flag is needed,
// while kinds 1 and 9 get none in spite of such a flag.
TEST(FileLoop, ShortcutRecordsComeFromStartupFilesAndShortcutFlags) {
  EXPECT_TRUE(MakesShortcutRecord(Entry(5, 0)));
  EXPECT_TRUE(MakesShortcutRecord(Entry(0, kDesktopShortcut)));
  EXPECT_TRUE(MakesShortcutRecord(Entry(0, kStartMenuShortcut)));
  EXPECT_FALSE(MakesShortcutRecord(Entry(0, kPermanent)));
  EXPECT_FALSE(MakesShortcutRecord(Entry(9, kDesktopShortcut)));
  EXPECT_FALSE(MakesShortcutRecord(Entry(1, kStartMenuShortcut)));

  // Startup comes from the kind, the other places from the flags, so one record can name several
  // at once.
  ShortcutRecord record = FileShortcutRecord(Entry(5, kStartMenuShortcut | kPermanent),
                                             String("C:\\App\\bin\\tool.exe"));
  EXPECT_EQ(record.OnDesktop, 0);
  EXPECT_EQ(record.InStartMenu, 1);
  EXPECT_EQ(record.InStartup, 1);
  EXPECT_EQ(record.Permanent, 1);
  // The target is already a full path here and must not be expanded again.
  EXPECT_FALSE(record.ExpandTarget);
  EXPECT_EQ(Bytes(record.Target), "C:\\App\\bin\\tool.exe");
  EXPECT_EQ(Bytes(record.Name), "Tool");
  EXPECT_EQ(Bytes(record.Icon), "tool.ico");
  EXPECT_EQ(Bytes(record.Arguments), "-x");
  EXPECT_EQ(Bytes(record.WorkingDir), "%InstallDir%");
}

// Kinds 0, 5 and 9 are the ones that go to the install folder. The permanent flag keeps even these
// out of the removal list.
TEST(FileLoop, OnlyInstallFolderFilesAreRecordedForRemoval) {
  for (uint32_t kind : {0u, 5u, 9u}) {
    EXPECT_TRUE(RecordsForRemoval(Entry(kind, 0))) << kind;
    EXPECT_FALSE(RecordsForRemoval(Entry(kind, kPermanent))) << kind;
  }
  for (uint32_t kind : {1u, 4u, 6u, 7u, 8u}) EXPECT_FALSE(RecordsForRemoval(Entry(kind, 0)));
}

TEST(FileLoop, Texts) {
  EXPECT_EQ(Bytes(PlacedLine(String("bin\\a.exe"), String("C:\\App\\bin\\a.exe"))),
            "bin\\a.exe -> C:\\App\\bin\\a.exe");
  String report;
  report.AppendFormat(kDirectoryFailedFormat, "Could not make", "C:\\App\\x", "Access denied.",
                      "C:\\App\\x\\a.txt");
  EXPECT_EQ(Bytes(report), "Could not make C:\\App\\x\r\nAccess denied.\r\nNot installed: "
                           "C:\\App\\x\\a.txt\r\n\r\n");
  EXPECT_EQ(Bytes(WriteFailureHead(String("Could not create"), String("C:\\a.dll"),
                                   String("In use."))),
            "\r\nCould not create C:\\a.dll\r\nIn use.\r\n");
  // Without a reason the line for it is left out, not printed empty.
  EXPECT_EQ(Bytes(WriteFailureHead(String("Could not create"), String("C:\\a.dll"), String())),
            "\r\nCould not create C:\\a.dll\r\n");
  EXPECT_TRUE(ShouldStage(true, false));
  EXPECT_TRUE(ShouldStage(false, true));
  EXPECT_FALSE(ShouldStage(false, false));
}

// A shared file without a shared folder would land in the current directory, a target whose
// folder variable is empty at the drive's root: both are reported, never written.
TEST(FileLoop, DestinationsThatAreNotAbsoluteAreRefused) {
  FileEntry entry;
  entry.FileName = "shared.dll";
  entry.Kind = kSharedFolder;
  // The shared folder is left empty on purpose. DestinationIn still succeeds and gives the bare
  // "shared.dll", so the refusal has to come from the later check.
  DestinationFolders folders;
  folders.installDir = "C:\\App";
  Destination destination;
  ASSERT_EQ(DestinationIn(entry, folders, destination), kEntryRead);
  String report;
  EXPECT_TRUE(RefusedDestination(destination, String("Could not create"), report));
  EXPECT_EQ(Bytes(report), std::string("\r\nCould not create shared.dll\r\n") +
                               kNotAbsoluteDestination + "\r\n");
  // "\a.dll" depends on the current drive and "C:a.dll" on the current directory of drive C, so
  // neither is absolute. "C:\%SharedDir%\a.dll" looks absolute but is refused because a folder in
  // it is empty.
  struct Case {
    const char* path;
    bool emptyFolder;
    bool refused;
  } cases[] = {
      {"C:\\App\\a.txt", false, false},
      {"\\\\server\\share\\a.txt", false, false},
      {"%SharedDir%\\a.dll", true, true},
      {"C:\\%SharedDir%\\a.dll", true, true},
      {"\\a.dll", false, true},
      {"C:a.dll", false, true},
      {"", false, true},
  };
  for (const Case& c : cases) {
    // Path and flag are set directly, so each case tests the check alone and not the way
    // DestinationIn fills them.
    destination.path = c.path;
    destination.namesEmptyFolder = c.emptyFolder;
    String ignored;
    EXPECT_EQ(RefusedDestination(destination, String("x"), ignored), c.refused) << c.path;
  }
}

}  // namespace
