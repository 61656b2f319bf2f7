// tests/win32/file_replace_test.cpp: replacing a file by a complete new one, in one step and by
// renames: the new content in place, or, when refused, both files exactly as they were.
#include "core/file_replace.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/file_attributes.h"
#include "tests/win32/scratch_folder.h"

namespace {

typedef bool (*Replacement)(const String&, const String&);

struct Way {
  const char* name;
  Replacement replace;
} kWays[] = {{"one step", ReplaceFileWith},
             {"renames", ReplaceByRenames},
             {"move over", [](const String& source, const String& destination) {
                return MoveFileOver(source, destination, GetAttributes(destination));
              }}};

// The names in the folder, sorted, separated by spaces.
std::string Listing(const ScratchFolder& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(folder.Join("*").c_str(), &found);
  std::string names;
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.cFileName[0] != '.') names += std::string(names.empty() ? "" : " ") + found.cFileName;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

TEST(ReplaceFileTest, TheNewFileTakesThePlaceOfTheOld) {
  for (const Way& way : kWays) {
    ScratchFolder folder;
    ASSERT_TRUE(PutFile(folder.Join("new.tmp"), "new content"));
    ASSERT_TRUE(PutFile(folder.Join("app.dll"), "old"));
    EXPECT_TRUE(way.replace(folder.JoinString("new.tmp"), folder.JoinString("app.dll")))
        << way.name;
    EXPECT_EQ(GetFile(folder.Join("app.dll")), "new content") << way.name;
    EXPECT_EQ(Listing(folder), "app.dll") << way.name;
  }
}

// Wine's own replacement keeps no attribute and no access list (it renames, as the move does), and
// it keeps no mode bits of the Unix file, from which it derives the access list it shows: what it
// can show is the attribute bits that it stores, hidden and system.
TEST(ReplaceFileTest, TheNewFileKeepsTheOldFilesAttributes) {
  for (const Way& way : kWays) {
    if (way.replace == ReplaceByRenames) continue;  // its callers put the bits back
    ScratchFolder folder;
    ASSERT_TRUE(PutFile(folder.Join("new.tmp"), "new content"));
    ASSERT_TRUE(PutFile(folder.Join("app.dll"), "old"));
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesA(folder.Join("app.dll").c_str(), kept));
    ASSERT_EQ(GetFileAttributesA(folder.Join("app.dll").c_str()), kept);
    EXPECT_TRUE(way.replace(folder.JoinString("new.tmp"), folder.JoinString("app.dll")))
        << way.name;
    EXPECT_EQ(GetFile(folder.Join("app.dll")), "new content") << way.name;
    EXPECT_EQ(GetFileAttributesA(folder.Join("app.dll").c_str()), kept) << way.name;
    SetFileAttributesA(folder.Join("app.dll").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(ReplaceFileTest, ARefusedReplacementLeavesBothFilesAsTheyWere) {
  for (const Way& way : kWays) {
    ScratchFolder folder;
    ASSERT_TRUE(PutFile(folder.Join("new.tmp"), "new content"));
    ASSERT_TRUE(PutFile(folder.Join("readonly.dll"), "old read-only"));
    SetFileAttributesA(folder.Join("readonly.dll").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(way.replace(folder.JoinString("new.tmp"), folder.JoinString("readonly.dll")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << way.name;
    EXPECT_EQ(GetFile(folder.Join("readonly.dll")), "old read-only") << way.name;
    SetFileAttributesA(folder.Join("readonly.dll").c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_TRUE(PutFile(folder.Join("held.dll"), "old held"));
    {
      HeldFile held(folder.Join("held.dll"));
      ASSERT_TRUE(held.Holds());
      EXPECT_FALSE(way.replace(folder.JoinString("new.tmp"), folder.JoinString("held.dll")))
          << way.name;
    }
    EXPECT_EQ(GetFile(folder.Join("held.dll")), "old held") << way.name;
    EXPECT_EQ(GetFile(folder.Join("new.tmp")), "new content") << way.name;
    EXPECT_EQ(Listing(folder), "held.dll new.tmp readonly.dll") << way.name;
  }
}

}  // namespace
