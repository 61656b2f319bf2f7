// tests/host/uninstall_rules_test.cpp: the uninstaller's decisions on text: directory order, the
// product's registry keys, the fonts and shared-files texts, the whole-directory rule and the
// self-delete batch.
#include "uninstall/uninstall_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/string_test_util.h"

namespace {

// Checks the uninstaller's decisions as functions on text and values, without touching a disk or
// registry. Lists come back in the order the removal needs, which Texts makes comparable by
// turning them into standard strings. The font and shared-file parsers take one entry at a time
// off the front of a text, so their tests call them repeatedly on the same String. The batch text
// is compared in full, since its line order matters.
std::vector<std::string> Texts(const Vector<String>& list) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < list.Count(); ++i) texts.push_back(Bytes(list[i]));
  return texts;
}

TEST(UninstallRulesTest, DirectoriesGoLongestFirstAndEqualLengthsKeepTheirOrder) {
  Vector<String> paths;
  for (const char* path : {"C:\\Acme\\Data", "C:\\Acme\\Data\\Sub", "C:\\Acme\\Bbbb", "C:\\Acme\\Data\\Sub\\x"}) {
    paths.Append(String(path));
  }
  // A subdirectory's path is longer than its parent's, so sorting by length puts children first
  // and a parent can be empty when its turn comes. Here the lengths are 12, 16, 12 and 18; the two
  // of 12 keep their order.
  SortLongestFirst(paths);
  EXPECT_EQ(Texts(paths), (std::vector<std::string>{"C:\\Acme\\Data\\Sub\\x", "C:\\Acme\\Data\\Sub",
                                                    "C:\\Acme\\Data", "C:\\Acme\\Bbbb"}));
}

TEST(UninstallRulesTest, TheProductKeyWithItsParentsButNeverSoftwareItself) {
  EXPECT_EQ(Texts(ProductRegistryKeys("Acme\\Editor")),
            (std::vector<std::string>{"Software\\Acme\\Editor", "Software\\Acme"}));
  // The trailing backslash stays on the first key but does not produce an extra parent.
  EXPECT_EQ(Texts(ProductRegistryKeys("Acme\\Editor\\")),
            (std::vector<std::string>{"Software\\Acme\\Editor\\", "Software\\Acme"}));
  EXPECT_EQ(Texts(ProductRegistryKeys("Acme")), (std::vector<std::string>{"Software\\Acme"}));
  EXPECT_TRUE(Texts(ProductRegistryKeys("  ")).empty());
  String deep;
  for (int i = 0; i < 30; ++i) deep.AppendFormat("%sk%d", i ? "\\" : "", i);
  // Thirty levels would give thirty keys; the list stops at 20.
  EXPECT_EQ(ProductRegistryKeys(deep).Count(), 20);
}

TEST(UninstallRulesTest, FontPairsUntilOneIsMissing) {
  String text("\"Acme Sans (TrueType)\" \"acme.ttf\"  \"Mono\" \"mono.ttf\" \"Lonely\" ");
  String face, file;
  ASSERT_TRUE(PopFontPair(text, face, file));
  EXPECT_EQ(Bytes(face), "Acme Sans (TrueType)");
  EXPECT_EQ(Bytes(file), "acme.ttf");
  ASSERT_TRUE(PopFontPair(text, face, file));
  EXPECT_EQ(Bytes(face), "Mono");
  // "Lonely" has no file name after it, so no pair is formed. The repeated call checks that the
  // end stays the end.
  EXPECT_FALSE(PopFontPair(text, face, file));
  EXPECT_FALSE(PopFontPair(text, face, file));
}

TEST(UninstallRulesTest, SharedEntriesWithTheirMarksInTheirOrder) {
  String text("\"C:\\a.dll^\";\"C:\\keep.dll \";\"C:\\lib.tlb\xA9\";\"C:\\both.dll ^\";\"\";\"C:\\never.dll\"");
  struct Expected {
    const char* path;
    bool comServer, keep, typeLibrary;
  } expected[] = {{"C:\\a.dll", true, false, false},
                  {"C:\\keep.dll", false, true, false},
                  {"C:\\lib.tlb", false, false, true},
                  {"C:\\both.dll", true, true, false}};
  SharedEntry entry;
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path);
    // Marks stand inside the quotes behind the path and may be combined: "^" sets comServer, a
    // blank sets keep and the byte A9 sets typeLibrary. The same entry is reused, so each call
    // must reset the marks of the one before.
    ASSERT_TRUE(PopSharedEntry(text, entry));
    EXPECT_EQ(Bytes(entry.path), e.path);
    EXPECT_EQ(entry.comServer, e.comServer);
    EXPECT_EQ(entry.keep, e.keep);
    EXPECT_EQ(entry.typeLibrary, e.typeLibrary);
  }
  EXPECT_FALSE(PopSharedEntry(text, entry));  // an empty entry ends the list
}

TEST(UninstallRulesTest, TheWholeDirectoryOnlyWhenTheInstallationCreatedItOrNobodyRecordedIt) {
  EXPECT_EQ(DecideWholeDirectory(false, 1), kKeepDirectory);
  EXPECT_EQ(DecideWholeDirectory(false, kNoCreationRecord), kKeepDirectory);
  EXPECT_EQ(DecideWholeDirectory(true, 1), kRemoveDirectoryTree);
  // A recorded 0 still permits removing the directory when it is empty, whereas a missing record
  // is treated like 1. When the first argument is false, the directory is kept whatever the record
  // says.
  EXPECT_EQ(DecideWholeDirectory(true, 0), kRemoveDirectoryIfEmpty);
  EXPECT_EQ(DecideWholeDirectory(true, kNoCreationRecord), kRemoveDirectoryTree);
}

TEST(UninstallRulesTest, TheSelfDeleteBatchTriesWaitsAndRemovesItsFolderLast) {
  // Three pings about a second apart make a wait of roughly two seconds between attempts. Plain rd
  // removes only empty directories, so the subfolder has to come before its parent. In the last
  // line the carets keep the first shell from acting on > and &, passing them to the newly started
  // cmd.
  String nt = SelfDeleteBatchText("C:\\Acme\\Un\\u.exe", "C:\\Acme\\Un", "C:\\Acme",
                                  "C:\\Temp\\XARU1.TMP", true, 2, 2);
  EXPECT_EQ(Bytes(nt),
            "@echo off\r\n"
            "del \"C:\\Acme\\Un\\u.exe\"\r\nif not exist \"C:\\Acme\\Un\\u.exe\" goto Removed\r\n"
            "ping -n 3 127.0.0.1 >nul\r\n"
            "del \"C:\\Acme\\Un\\u.exe\"\r\nif not exist \"C:\\Acme\\Un\\u.exe\" goto Removed\r\n"
            "ping -n 3 127.0.0.1 >nul\r\n"
            ":Removed\r\n"
            "rd \"C:\\Acme\\Un\"\r\n"
            "rd \"C:\\Acme\"\r\n"
            "start \"\" /min cmd /c ping -n 3 127.0.0.1 ^>nul ^& rd /s /q \"C:\\Temp\\XARU1.TMP\"\r\n");
  String nine = SelfDeleteBatchText("C:\\Acme\\u.exe", "", "C:\\Acme", "C:\\Temp\\X.TMP", false, 1, 2);
  // The backslash after Acme matters: the line for the parent itself reads rd "C:\Acme" and does
  // not match this search.
  EXPECT_EQ(Bytes(nine).find("rd \"C:\\Acme\\"), std::string::npos);  // no subfolder: no line for it
  EXPECT_NE(Bytes(nine).find("\r\ndeltree /y \"C:\\Temp\\X.TMP\"\r\n"), std::string::npos);
}

}  // namespace
