// tests/win32/file_removal_test.cpp: deleting and moving files now and at the next restart, the
// wininit.ini writer, and RemoveTree with its guards, under wine. The restart registrations are
// checked where the running system keeps them: the session manager's PendingFileRenameOperations
// value on the NT family, wininit.ini on the 9x family (run under a prefix set to win98).
#include "core/file_removal.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_move.h"
#include "core/os_version.h"
#include "core/restart_rename.h"
#include "core/short_path.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Exercises RemoveFile, MoveOrReplace, AddRenameEntryTo and RemoveTree on real files, checking the
// return value, the state left on disk and, for several refusals, the last error. Immediate
// operations mostly stay inside a ScratchFolder, but restart requests change state of the whole
// system. RestartRegistrationsTest therefore saves the registry value and wininit.ini in SetUp and
// puts them back in TearDown. Its Registered method answers the same question for either system
// family, using PendingRenames to split the registry form into strings.
const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char kPendingValue[] = "PendingFileRenameOperations";

// The strings of the pending-rename value, in order (empty strings included).
std::vector<std::string> PendingRenames() {
  std::vector<std::string> items;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return items;
  }
  DWORD size = 0;
  // The call without a buffer only asks for the size; the second one fills a string of that size.
  // An absent value leaves the list empty.
  if (RegQueryValueExA(key, kPendingValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
    std::string data(size, '\0');
    RegQueryValueExA(key, kPendingValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&data[0]),
                     &size);
    // Pairs of zero-terminated strings; the list ends with an extra zero.
    for (size_t start = 0; start + 1 < data.size();) {
      // For the bytes A 0 0 B 0 C 0 0 the starts are 0, 2, 3 and 5, giving "A", "", "B", "C". At
      // start 7 only the closing zero is left and the loop ends. The empty string must be kept,
      // because it is the destination half of a deletion and dropping it would shift the later
      // pairs.
      size_t end = data.find('\0', start);
      if (end == std::string::npos) end = data.size();
      items.push_back(data.substr(start, end - start));
      start = end + 1;
    }
  }
  RegCloseKey(key);
  return items;
}

// Keeps the system's restart registrations (the pending-rename value and wininit.ini) as they were
// before the test.
class RestartRegistrationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the path of wininit.ini is built from Process.WindowsDir.
    InitSystemDefaults();
    wininit = std::string(Process.WindowsDir.Text()) + "\\wininit.ini";
    // GetFile gives "<missing>" for an absent file, which TearDown uses to choose between deleting
    // the file and rewriting it.
    wininitBefore = GetFile(wininit);
    // The handle stays open for the whole test, with write access, because TearDown restores the
    // value through it.
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_ALL_ACCESS, &key);
    valueSize = 0;
    valueType = 0;
    // Asks for type and size only. hadValue keeps an absent value apart from one that is present
    // but empty.
    hadValue = RegQueryValueExA(key, kPendingValue, nullptr, &valueType, nullptr, &valueSize) ==
               ERROR_SUCCESS;
    valueBefore.assign(valueSize, '\0');
    if (hadValue) {
      RegQueryValueExA(key, kPendingValue, nullptr, &valueType,
                       reinterpret_cast<BYTE*>(&valueBefore[0]), &valueSize);
    }
  }
  void TearDown() override {
    // A value that was absent before is deleted, not written back empty, so the registrations for
    // scratch files do not wait for the next restart.
    if (hadValue) {
      RegSetValueExA(key, kPendingValue, 0, valueType,
                     reinterpret_cast<const BYTE*>(valueBefore.data()), valueSize);
    } else {
      RegDeleteValueA(key, kPendingValue);
    }
    RegCloseKey(key);
    if (wininitBefore == "<missing>") {
      DeleteFileA(wininit.c_str());
    } else {
      PutFile(wininit, wininitBefore);
    }
  }

  // Whether the system registered `source` to go to `destination` (empty: to be deleted).
  bool Registered(const std::string& source, const std::string& destination) {
    // The 9x form is one line, destination first, with short paths: "NUL=C:\A.TXT" deletes the
    // file and "C:\B.DLL=C:\A.DLL" moves A over B.
    if (!IsNtFamily()) {
      std::string left = destination.empty() ? "NUL" : Str(ShortPath(destination.c_str()));
      std::string line = left + "=" + Str(ShortPath(source.c_str()));
      return GetFile(wininit).find(line) != std::string::npos;
    }
    std::vector<std::string> items = PendingRenames();
    // Source and destination alternate, so the step is two; the bound on i + 1 skips a source
    // without a partner.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      if (items[i] != "\\??\\" + source) continue;
      if (destination.empty() ? items[i + 1].empty() : items[i + 1] == "!\\??\\" + destination) {
        return true;
      }
    }
    return false;
  }

  std::string wininit;
  std::string wininitBefore;
  HKEY key = nullptr;
  bool hadValue = false;
  DWORD valueType = 0;
  DWORD valueSize = 0;
  std::string valueBefore;
};

TEST(RemoveFileTest, DeletesNowAndClearsReadOnlyFirst) {
  ScratchFolder scratch;
  std::string path = scratch.Join("file.txt");
  ASSERT_TRUE(PutFile(path, "x"));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  // With this flag the attribute stays, and Windows refuses to delete a read-only file. The later
  // call without flags gets past the same attribute.
  EXPECT_FALSE(RemoveFile(path.c_str(), kRemoveKeepReadOnly));
  EXPECT_TRUE(PathPresent(path));
  EXPECT_TRUE(RemoveFile(path.c_str(), 0));
  EXPECT_FALSE(PathPresent(path));
  // The last error tells the failures apart: a file already gone gives the system's "not found",
  // an empty name an invalid parameter.
  EXPECT_FALSE(RemoveFile(path.c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(RemoveFile(String(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(RemoveFileTest, ToTheRecycleBin) {
  ScratchFolder scratch;
  std::string path = scratch.Join("binned.txt");
  ASSERT_TRUE(PutFile(path, "x"));
  EXPECT_TRUE(RemoveFile(path.c_str(), kRemoveToRecycleBin));
  EXPECT_FALSE(PathPresent(path));
}

// One test, so that no two test processes change the system's registrations at the same time.
TEST_F(RestartRegistrationsTest, DeletionsAndMovesAreRegisteredWithTheSystem) {
  ScratchFolder scratch;
  std::string later = scratch.Join("later.txt");
  ASSERT_TRUE(PutFile(later, "x"));
  // True here means that the request was registered; the file itself stays until the restart.
  EXPECT_TRUE(RemoveFile(later.c_str(), kRemoveAtRestart));
  EXPECT_TRUE(PathPresent(later));
  EXPECT_TRUE(Registered(later, ""));

  // A deletion that fails now falls back to the restart only when asked.
  std::string busy = scratch.Join("busy.txt");
  {
    // The holder lives only in this block and makes the immediate deletion fail. Without a flag
    // that failure must leave no registration behind; with kRemoveLaterOnFailure the call succeeds
    // by registering the file.
    HeldFile holder(busy);
    ASSERT_TRUE(holder.Holds());
    EXPECT_FALSE(RemoveFile(busy.c_str(), 0));
    EXPECT_FALSE(Registered(busy, ""));
    EXPECT_TRUE(RemoveFile(busy.c_str(), kRemoveLaterOnFailure));
    EXPECT_TRUE(Registered(busy, ""));
  }

  std::string source = scratch.Join("new.dll");
  std::string destination = scratch.Join("old.dll");
  ASSERT_TRUE(PutFile(source, "new"));
  // Moving a file onto itself succeeds without registering anything.
  EXPECT_TRUE(MoveOrReplace(source.c_str(), source.c_str(), kMoveAtRestart));
  EXPECT_FALSE(Registered(source, source));
  EXPECT_TRUE(MoveOrReplace(source.c_str(), destination.c_str(), kMoveAtRestart));
  EXPECT_TRUE(Registered(source, destination));
  EXPECT_TRUE(PathPresent(source));
}

TEST(RenameEntryTest, WriterKeepsTheFileAndPutsNewEntriesFirst) {
  ScratchFolder scratch;
  std::string ini = scratch.Join("wininit.ini");
  EXPECT_TRUE(AddRenameEntryTo(ini.c_str(), "NUL", "C:\\FIRST.TXT"));
  // The line break before the section is written even into a new file, and the entry itself ends
  // without one.
  EXPECT_EQ(GetFile(ini), "\r\n[rename]\r\nNUL=C:\\FIRST.TXT");
  ASSERT_TRUE(PutFile(ini, "[other]\r\nkey=a rather long value that will be overwritten"));
  EXPECT_TRUE(AddRenameEntryTo(ini.c_str(), "NUL", "C:\\FIRST.TXT"));
  EXPECT_TRUE(AddRenameEntryTo(ini.c_str(), "C:\\DEST.DLL", "C:\\SOURCE.DLL"));
  // The second entry goes directly below the [rename] line, ahead of the older one, and the text
  // of the other section survives in full.
  EXPECT_EQ(GetFile(ini),
            "[other]\r\nkey=a rather long value that will be overwritten\r\n[rename]\r\n"
            "C:\\DEST.DLL=C:\\SOURCE.DLL\r\nNUL=C:\\FIRST.TXT");
  // A destination of blanks counts as no destination. The call after it shows that a missing
  // directory is not created for the file.
  EXPECT_FALSE(AddRenameEntryTo(ini.c_str(), " ", "C:\\X"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(AddRenameEntryTo(scratch.JoinString("missing\\wininit.ini"), "NUL", "C:\\X"));
}

TEST(MoveOrReplaceTest, DestinationRules) {
  ScratchFolder scratch;
  std::string source = scratch.Join("source.txt");
  std::string destination = scratch.Join("destination.txt");
  // Without flags the move works with or without an existing destination. kMoveReplaceOnly needs
  // one, and kMoveNeverOverwrite needs there to be none.
  const struct {
    uint32_t flags;
    bool destinationExists;
    bool moved;
  } cases[] = {
      {0, false, true},
      {0, true, true},
      {kMoveReplaceOnly, false, false},
      {kMoveReplaceOnly, true, true},
      {kMoveNeverOverwrite, true, false},
      {kMoveNeverOverwrite, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + (c.destinationExists ? " over a file" : " to nothing"));
    // Each row starts afresh: an earlier row may have left a destination and moved the source
    // away.
    DeleteFileA(destination.c_str());
    ASSERT_TRUE(PutFile(source, "new"));
    if (c.destinationExists) {
      ASSERT_TRUE(PutFile(destination, "old"));
    }
    EXPECT_EQ(MoveOrReplace(source.c_str(), destination.c_str(), c.flags), c.moved);
    // The source must be gone exactly when the move succeeded, so a copy that left it behind would
    // fail here.
    EXPECT_EQ(PathPresent(source), !c.moved);
    if (c.moved) {
      EXPECT_EQ(GetFile(destination), "new");
    }
  }
}

TEST(MoveOrReplaceTest, ReadOnlyDirectoriesAndBadArguments) {
  ScratchFolder scratch;
  std::string source = scratch.Join("source.txt");
  std::string destination = scratch.Join("destination.txt");
  ASSERT_TRUE(PutFile(source, "new"));
  ASSERT_TRUE(PutFile(destination, "old"));
  ASSERT_TRUE(SetFileAttributesA(destination.c_str(), FILE_ATTRIBUTE_READONLY));
  // The refusal has to be tried first, since the plain move after it replaces the read-only file
  // and uses up the source.
  EXPECT_FALSE(MoveOrReplace(source.c_str(), destination.c_str(), kMoveRefuseReadOnly));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(MoveOrReplace(source.c_str(), destination.c_str(), 0));
  EXPECT_EQ(GetFile(destination), "new");

  std::string deep = scratch.Join("a\\b\\moved.txt");
  // Both a and a\b are missing, so kMoveCreateDirectory has to make two levels.
  EXPECT_FALSE(MoveOrReplace(destination.c_str(), deep.c_str(), 0));
  EXPECT_TRUE(MoveOrReplace(destination.c_str(), deep.c_str(), kMoveCreateDirectory));
  EXPECT_EQ(GetFile(deep), "new");

  std::string upper = scratch.Join("a\\b\\MOVED.TXT");
  // The names differ only in case and so mean the same file on Windows. The move has to see that,
  // or kMoveNeverOverwrite would take the file for an existing destination and refuse.
  EXPECT_TRUE(MoveOrReplace(deep.c_str(), upper.c_str(), kMoveNeverOverwrite));
  EXPECT_EQ(GetFile(upper), "new");

  EXPECT_FALSE(MoveOrReplace(" ", upper.c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(MoveOrReplace(source.c_str(), upper.c_str(), 0));  // the source is gone
  // Shows that the destination was not cleared before the missing source was noticed.
  EXPECT_EQ(GetFile(upper), "new");
}

TEST(RemoveTreeTest, RemovesEverythingBelow) {
  ScratchFolder scratch;
  std::string top = scratch.Join("tree");
  ASSERT_TRUE(CreateDirectoryA(top.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((top + "\\sub").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((top + "\\sub\\empty").c_str(), nullptr));
  ASSERT_TRUE(PutFile(top + "\\a.txt", "a"));
  ASSERT_TRUE(PutFile(top + "\\sub\\b.txt", "b"));
  ASSERT_TRUE(SetFileAttributesA((top + "\\sub\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  // The trailing backslash is accepted, the read-only file two levels down does not stop the
  // removal, and the top folder goes as well.
  EXPECT_TRUE(RemoveTree((top + "\\").c_str(), 0));
  EXPECT_FALSE(PathPresent(top));
}

TEST(RemoveTreeTest, GoesOnPastAFailureAndReportsIt) {
  ScratchFolder scratch;
  std::string top = scratch.Join("tree");
  ASSERT_TRUE(CreateDirectoryA(top.c_str(), nullptr));
  ASSERT_TRUE(PutFile(top + "\\a.txt", "a"));
  ASSERT_TRUE(PutFile(top + "\\z.txt", "z"));
  {
    // a.txt cannot be deleted while it is held. z.txt must go all the same, and the result is
    // still false with an error set.
    HeldFile holder(top + "\\a.txt");
    ASSERT_TRUE(holder.Holds());
    EXPECT_FALSE(RemoveTree(top.c_str(), 0));
    EXPECT_NE(GetLastError(), 0u);
  }
  EXPECT_TRUE(PathPresent(top + "\\a.txt"));
  EXPECT_FALSE(PathPresent(top + "\\z.txt"));
}

TEST(RemoveTreeTest, RefusesDriveRootsAndTheWindowsDirectory) {
  InitSystemDefaults();
  std::string windows = Process.WindowsDir.Text();
  ASSERT_FALSE(windows.empty());
  // The marker lies in the real Windows directory and would show if a refused call had deleted
  // files there anyway.
  std::string marker = windows + "\\xaru-remove-tree-marker.txt";
  ASSERT_TRUE(PutFile(marker, "stays"));
  // Different spellings of a drive root or of the Windows directory, with blanks, dots and doubled
  // or trailing backslashes, which a plain comparison of texts would miss. The last one expects
  // Windows in C:\windows. The calls are real, so a guard that let one through would delete system
  // files.
  const std::string refused[] = {"C:\\", "C:", "c:\\.", "C:\\\\", windows, windows + "\\",
                                 " " + windows + " ", windows + "\\.", "C:\\windows\\..\\windows"};
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    // Clears the code left by the previous row, which would otherwise satisfy the check below.
    SetLastError(0);
    EXPECT_FALSE(RemoveTree(path.c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(GetFile(marker), "stays");
  DeleteFileA(marker.c_str());
}

}  // namespace
