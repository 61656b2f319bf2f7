// tests/host/file_destination_test.cpp: the destination of an entry by kind, the uninstall-folder
// flag, a new file name and a target path.
#include "install/file_destination.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

// Checks how an entry's kind, flags and target text decide where its file goes. Folders supplies a
// fixed set of distinct directories, so each resulting path shows which one was chosen. Each case
// runs through DestinationIn, which gives the path and whether missing directories may be created;
// ApplyNewFileName has to run before it when the target is only a new name.
DestinationFolders Folders() {
  DestinationFolders folders;
  folders.installDir = "C:\\Program Files\\Acme";
  folders.sharedPath = "C:\\Program Files\\Common Files\\Acme";
  folders.uninstallDir = "C:\\Program Files\\Acme\\uninst";
  folders.fontsFolder = "C:\\WINDOWS\\Fonts";
  folders.systemFolder = "C:\\WINDOWS\\system32";
  return folders;
}

// Without a target, kinds 0, 5 and 9 go to the install folder and may create directories; the
// others may not. The uninstall flag beats the kind's folder, and an absolute target beats both.
// "sub\" replaces the directory but keeps app.exe, and "\root.dat" takes only the drive of the
// folder.
TEST(FileDestination, KindsNameTheirFolders) {
  struct Case {
    uint32_t kind;
    uint32_t flags;
    const char* target;  // TargetOverride as the caller hands it over (expanded)
    const char* path;
    bool create;
  } cases[] = {
      {0, 0, "", "C:\\Program Files\\Acme\\bin\\app.exe", true},
      {5, 0, "", "C:\\Program Files\\Acme\\bin\\app.exe", true},
      {9, 0, "", "C:\\Program Files\\Acme\\bin\\app.exe", true},
      {1, 0, "", "C:\\Program Files\\Common Files\\Acme\\bin\\app.exe", false},
      {4, 0, "", "C:\\WINDOWS\\Fonts\\bin\\app.exe", false},
      {6, 0, "", "C:\\WINDOWS\\system32\\bin\\app.exe", false},
      {7, 0, "", "C:\\WINDOWS\\system32\\bin\\app.exe", false},
      {8, 0, "", "C:\\WINDOWS\\system32\\bin\\app.exe", false},
      {6, kInUninstallFolder, "", "C:\\Program Files\\Acme\\uninst\\bin\\app.exe", false},
      {0, kInUninstallFolder, "C:\\WINDOWS\\app.ini", "C:\\WINDOWS\\app.ini", true},
      {0, 0, "sub\\", "C:\\Program Files\\Acme\\sub\\app.exe", true},
      {1, 0, "lib\\x.dll", "C:\\Program Files\\Common Files\\Acme\\lib\\x.dll", true},
      {6, 0, "\\root.dat", "C:\\root.dat", true},
  };
  for (const Case& c : cases) {
    FileEntry entry;
    entry.FileName = "bin\\app.exe";
    entry.Kind = c.kind;
    entry.Flags = c.flags;
    entry.TargetOverride = c.target;
    Destination destination;
    ASSERT_EQ(DestinationIn(entry, Folders(), destination), kEntryRead) << c.kind;
    EXPECT_EQ(Bytes(destination.path), c.path) << c.kind << " " << c.target;
    EXPECT_EQ(destination.createDirectories, c.create) << c.kind << " " << c.target;
  }
}

TEST(FileDestination, KindsWithoutAFolderAreRefused) {
  // 2 and 3 lie between valid kinds and 10 just above them, so a plain range check would not do.
  for (uint32_t kind : {2u, 3u, 10u, 0xFFFFFFFFu}) {
    FileEntry entry;
    entry.FileName = "a.txt";
    entry.Kind = kind;
    Destination destination;
    EXPECT_EQ(DestinationIn(entry, Folders(), destination), kCodeInvalidKind) << kind;
  }
}

TEST(FileDestination, ATargetWithoutBackslashRenamesTheFile) {
  FileEntry entry;
  entry.FileName = "readme.txt";
  entry.TargetOverride = "readme2.txt";
  EXPECT_TRUE(ApplyNewFileName(entry));
  EXPECT_EQ(Bytes(entry.FileName), "readme2.txt");
  // The target is emptied once it has become the name, so DestinationIn then uses the folder of
  // the kind.
  EXPECT_TRUE(entry.TargetOverride.IsEmpty());
  Destination destination;
  ASSERT_EQ(DestinationIn(entry, Folders(), destination), kEntryRead);
  EXPECT_EQ(Bytes(destination.path), "C:\\Program Files\\Acme\\readme2.txt");

  // A target with a backslash is a path, not a new name. The entry keeps the name it had.
  entry.TargetOverride = "%WinDir%\\app.ini";
  EXPECT_FALSE(ApplyNewFileName(entry));
  EXPECT_EQ(Bytes(entry.FileName), "readme2.txt");
}

}  // namespace
