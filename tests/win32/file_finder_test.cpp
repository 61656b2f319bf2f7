// tests/win32/file_finder_test.cpp: FileFinder and the age queries under wine.
#include "core/file_finder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/disk_file.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Runs FileFinder and the age functions on real files in a ScratchFolder and compares the answers
// with what was just put there. The enumeration tests drive one finder through FindFirst and then
// FindNext. The age test gives each file a fixed write time through Stamp, so its results do not
// depend on when it runs. Stamp has to come after PutFile, since writing the content would set a
// new write time.
void Stamp(const std::string& path, const FileStamp& when) {
  DiskFile file;
  ASSERT_EQ(file.Open(path.c_str(), DiskFile::kSetTimes), kFileOpened);
  ASSERT_TRUE(file.SetWriteTime(when));
}

TEST(FileFinderTest, EnumeratesValidEntriesOnly) {
  ScratchFolder scratch;
  ASSERT_TRUE(PutFile(scratch.Join("a.txt"), "12345"));
  ASSERT_TRUE(PutFile(scratch.Join("b.log"), ""));
  ASSERT_TRUE(CreateDirectoryA(scratch.Join("sub").c_str(), nullptr));
  FileFinder finder;
  FileInfo info;
  std::set<std::string> names;
  // The pattern also matches names without a dot, such as "sub". The set makes the test
  // independent of the order in which the file system lists the entries.
  for (bool found = finder.FindFirst(scratch.JoinString("*.*"), &info); found;
       found = finder.FindNext(&info)) {
    names.insert(Str(info.name));
    if (Str(info.name) == "a.txt") {
      EXPECT_EQ(info.size, 5u);
    }
    if (Str(info.name) == "sub") {
      EXPECT_NE(info.attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    }
  }
  // Comparing the whole set also shows that "." and ".." were skipped.
  EXPECT_EQ(names, (std::set<std::string>{"a.txt", "b.log", "sub"}));
  EXPECT_EQ(Str(finder.Directory()), scratch.Path());
  EXPECT_FALSE(finder.FindNext(&info));

  // The same finder starts a second search after the first has ended, and a null info is accepted
  // when only the existence of a match matters.
  EXPECT_TRUE(finder.FindFirst(scratch.JoinString("*.log"), nullptr));
  EXPECT_FALSE(finder.FindNext(&info));
}

TEST(FileFinderTest, DirectoryWithOnlyDotsYieldsNothing) {
  ScratchFolder scratch;
  ASSERT_TRUE(CreateDirectoryA(scratch.Join("empty").c_str(), nullptr));
  FileFinder finder;
  FileInfo info;
  // The system still lists "." and ".." in an empty directory, so false here means that FindFirst
  // itself looked past them.
  EXPECT_FALSE(finder.FindFirst(scratch.JoinString("empty\\*.*"), &info));
  EXPECT_FALSE(finder.FindFirst(scratch.JoinString("missing\\*.*"), &info));
  EXPECT_FALSE(finder.GetInfo(scratch.JoinString("missing.txt"), &info));
}

TEST(FileFinderTest, AgeQueries) {
  ScratchFolder scratch;
  const std::string names[] = {"new.txt", "old.txt", "mid.txt"};
  const FileStamp stamps[] = {
      {2010, 1, 1, 12, 0, 0}, {1999, 6, 1, 12, 0, 0}, {2005, 1, 1, 0, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(PutFile(scratch.Join(names[i]), "x"));
    Stamp(scratch.Join(names[i]), stamps[i]);
  }
  // One second after the stamp of mid.txt, so the smallest step of a stamp decides that
  // comparison.
  FileStamp when = {2005, 1, 1, 0, 0, 1};
  EXPECT_TRUE(IsFileOlderThan(scratch.JoinString("old.txt"), when));
  EXPECT_TRUE(IsFileOlderThan(scratch.JoinString("mid.txt"), when));
  EXPECT_FALSE(IsFileOlderThan(scratch.JoinString("new.txt"), when));
  // A missing file counts as older.
  EXPECT_TRUE(IsFileOlderThan(scratch.JoinString("missing.txt"), when));
  // With -1 as the hour, even the file from 2010 counts as older than this 2005 stamp: an
  // incomplete stamp gives true without comparing dates.
  FileStamp noTime = {2005, 1, 1, -1, 0, 0};
  EXPECT_TRUE(IsFileOlderThan(scratch.JoinString("new.txt"), noTime));
  EXPECT_TRUE(IsFileOlderThan(scratch.JoinString("new.txt"), NoStamp()));

  std::vector<String> paths;
  for (const std::string& name : names) paths.push_back(scratch.JoinString(name));
  // std::sort needs a strict order, hence the test for a negative result. Oldest first gives 1999,
  // 2005, 2010.
  std::sort(paths.begin(), paths.end(), [](const String& a, const String& b) {
    return CompareFileAgeAscending(a, b) < 0;
  });
  EXPECT_EQ(Str(paths[0]), scratch.Join("old.txt"));
  EXPECT_EQ(Str(paths[2]), scratch.Join("new.txt"));
  std::sort(paths.begin(), paths.end(), [](const String& a, const String& b) {
    return CompareFileAgeDescending(a, b) < 0;
  });
  EXPECT_EQ(Str(paths[0]), scratch.Join("new.txt"));
  EXPECT_EQ(Str(paths[1]), scratch.Join("mid.txt"));
}

}  // namespace
