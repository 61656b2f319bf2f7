// tests/host/uninstall_data_test.cpp: Uninstall.DAT as the installer writes it and as the
// uninstaller reads it back, and the texts of the uninstall key.
#include "install/uninstall_data.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/program_file.h"
#include "install/associations.h"
#include "install/uninstall_registration.h"
#include "startup/command_line.h"
#include "tests/host/string_test_util.h"

namespace {

// Checks the text format shared by installer and uninstaller: ComposeUninstallData writes removal
// lines, then numbered messages, then association records, and ReadUninstallData parses them back.
// NumberedMessage and MessageWithPercent stand for the message source, which the writer calls by
// number. Further tests feed the reader hand-written or cut texts to fix how it treats line ends,
// limits and incomplete lines. The remaining ones cover the uninstall command line, version
// parsing, backup value names and the merging of font lists.
String NumberedMessage(int32_t n) {
  String text;
  text.Format("Text %d", static_cast<int>(n));
  return text;
}

// Message 56 carries a conversion and a percent sign: stored as they are, never formatted.
String MessageWithPercent(int32_t n) { return n == 56 ? String("Removing %s 100%") : NumberedMessage(n); }

// Builds the message section from kUninstallMessageNumbers, so the expected text follows the
// table's order: a line with "~" and the number, then a line with the text. The leading blank
// lines belong to the section, not to the removal list before it.
std::string ExpectedStrings() {
  std::string text = "\r\n\r\n[Strings]\r\n";
  for (int32_t n : kUninstallMessageNumbers) text += "~" + std::to_string(n) + "\r\nText " + std::to_string(n) + "\r\n";
  return text;
}

TEST(UninstallDataTest, LayoutWithoutAssociationsEndsWithMessage74) {
  String text = ComposeUninstallData("C:\\Acme\\a.exe\r\n~C:\\Acme\r\n", NumberedMessage, String());
  EXPECT_EQ(Bytes(text), "C:\\Acme\\a.exe\r\n~C:\\Acme\r\n" + ExpectedStrings());
}

TEST(UninstallDataTest, AssociationSectionOnlyWithRecords) {
  // The removal list is empty, yet the message section is still written in full. The association
  // marker appears because the record text is not empty; the test above passes an empty one and
  // gets no marker.
  String text = ComposeUninstallData("", NumberedMessage, ".acme~!~Acme.Document~!~open\r\n");
  EXPECT_EQ(Bytes(text), ExpectedStrings() + "\r\n\r\n[Associations]\r\n.acme~!~Acme.Document~!~open\r\n");
}

TEST(UninstallDataTest, WhatTheWriterStoresTheReaderGivesBack) {
  String records;
  AppendAssociationRecord(records, ".acme", "Acme.Document", "open");
  AppendAssociationRecord(records, ".txt", "txtfile", "edit with acme");
  String text = ComposeUninstallData("C:\\Acme\\a.exe\r\n~C:\\Acme\\Data\r\n!Acme.Document\r\n",
                                     MessageWithPercent, records);
  UninstallDataContents contents;
  ReadUninstallData(text, contents);
  // The first character of a removal line selects its kind: "~" a directory, "!" a class key,
  // anything else here a file. The mark is not part of the path returned. The count is asserted
  // first because the lines below index the list.
  ASSERT_EQ(contents.removals.Count(), 3);
  EXPECT_EQ(contents.removals[0].kind, kRemoveFile);
  EXPECT_EQ(Bytes(contents.removals[0].path), "C:\\Acme\\a.exe");
  EXPECT_EQ(contents.removals[1].kind, kRemoveDirectory);
  EXPECT_EQ(Bytes(contents.removals[1].path), "C:\\Acme\\Data");
  EXPECT_EQ(contents.removals[2].kind, kRemoveClassKey);
  EXPECT_EQ(Bytes(contents.removals[2].path), "Acme.Document");
  ASSERT_EQ(contents.messages.Count(), kUninstallMessageCount);
  for (int32_t i = 0; i < kUninstallMessageCount; ++i) {
    EXPECT_EQ(contents.messages[i].number, kUninstallMessageNumbers[i]);
    EXPECT_EQ(Bytes(contents.messages[i].text), Bytes(MessageWithPercent(kUninstallMessageNumbers[i])));
  }
  ASSERT_EQ(contents.associations.Count(), 2);
  EXPECT_EQ(Bytes(contents.associations[1].extension), ".txt");
  EXPECT_EQ(Bytes(contents.associations[1].className), "txtfile");
  EXPECT_EQ(Bytes(contents.associations[1].verb), "edit with acme");
}

TEST(UninstallDataTest, WithoutStringsMarkerTheWholeFileIsTheRemovalList) {
  UninstallDataContents contents;
  ReadUninstallData("C:\\a.txt\n\n~C:\\dir\r[Associations]\r\n.a~!~b~!~c\r\n", contents);
  // CR, LF and CR LF each end a line and the blank line is dropped, leaving four entries. Without
  // [Strings] the association marker has no meaning and becomes an ordinary path, as does the
  // record after it.
  ASSERT_EQ(contents.removals.Count(), 4);
  EXPECT_EQ(Bytes(contents.removals[2].path), "[Associations]");
  EXPECT_EQ(contents.messages.Count(), 0);
  EXPECT_EQ(contents.associations.Count(), 0);
}

TEST(UninstallDataTest, MarkersAreFoundIgnoringCase) {
  UninstallDataContents contents;
  ReadUninstallData("C:\\a.txt\r\n[STRINGS]\r\n~15\r\nSure?\r\n[associations]\r\n.a~!~b~!~c\r\n", contents);
  EXPECT_EQ(contents.removals.Count(), 1);
  ASSERT_EQ(contents.messages.Count(), 1);
  EXPECT_EQ(Bytes(contents.messages[0].text), "Sure?");
  EXPECT_EQ(contents.associations.Count(), 1);
}

TEST(UninstallDataTest, MessageTextsKeepLineEndsAndLeadingBlanksAndLoseTrailingWhitespace) {
  UninstallDataContents contents;
  ReadUninstallData("[Strings]\r\n~10 first\r\n  two\r\nlines \t\r\n\r\n~20\n\rlf cr\n\r~30", contents);
  // A message runs from its number line to the next one. What follows the digits, " first", is
  // ignored; inner line ends and leading blanks stay, while the blank, tab and line ends before
  // "~20" are cut. "~30" at the very end still counts as a message, with an empty text.
  ASSERT_EQ(contents.messages.Count(), 3);
  EXPECT_EQ(contents.messages[0].number, 10);
  EXPECT_EQ(Bytes(contents.messages[0].text), "  two\r\nlines");
  EXPECT_EQ(Bytes(contents.messages[1].text), "lf cr");
  EXPECT_EQ(contents.messages[2].number, 30);
  EXPECT_EQ(Bytes(contents.messages[2].text), "");
}

TEST(UninstallDataTest, NumbersOutsideTheTableSetNothingAndTheirLinesAreSkipped) {
  UninstallDataContents contents;
  ReadUninstallData("[Strings]\r\n~0\r\nskipped\r\n~1001\r\nskipped too\r\nstray\r\n~1000\r\nlast\r\n", contents);
  // Numbers 0 and 1001 are outside the range and 1000 is inside it. Lines after a rejected number,
  // "stray" included, are skipped and not added to any other message.
  ASSERT_EQ(contents.messages.Count(), 1);
  EXPECT_EQ(contents.messages[0].number, 1000);
  EXPECT_EQ(Bytes(contents.messages[0].text), "last");
}

TEST(UninstallDataTest, AtMostFiveHundredLinesOfEachSectionAreRead) {
  std::string strings = "[Strings]";  // the marker's line end is the section's first line
  for (int i = 0; i < 498; ++i) strings += "\r\n";
  strings += "\r\n~15\r\ncounted as line 500\r\n~20\r\nline 501\r\n";
  UninstallDataContents contents;
  ReadUninstallData(String(strings.c_str()), contents);
  ASSERT_EQ(contents.messages.Count(), 1);
  EXPECT_EQ(contents.messages[0].number, 15);

  std::string associations = "[Strings]\r\n[Associations]";
  for (int i = 0; i < 499; ++i) associations += "\r\n";
  associations += ".a~!~b~!~c\r\n.d~!~e~!~f\r\n";
  UninstallDataContents second;
  ReadUninstallData(String(associations.c_str()), second);
  ASSERT_EQ(second.associations.Count(), 1);
  EXPECT_EQ(Bytes(second.associations[0].extension), ".a");
}

TEST(UninstallDataTest, AssociationLinesWithAnEmptyPartAreDropped) {
  UninstallDataContents contents;
  ReadUninstallData(
      "[Strings]\r\n[Associations]\r\n~!~b~!~c\r\n.a~!~~!~c\r\n.a~!~b~!~\r\n.a~!~b\r\nnone\r\n"
      ".a~!~b~!~c~!~d\r\n",
      contents);
  // A record needs three non-empty parts, so a missing extension, class or verb drops the line.
  // The line is split at the first two separators only, and whatever follows belongs to the verb,
  // which is why "c~!~d" comes back whole.
  ASSERT_EQ(contents.associations.Count(), 1);
  EXPECT_EQ(Bytes(contents.associations[0].className), "b");
  EXPECT_EQ(Bytes(contents.associations[0].verb), "c~!~d");
}

TEST(UninstallDataTest, TruncatedFilesReadWhatIsThere) {
  String full = ComposeUninstallData("C:\\Acme\\a.exe\r\n", NumberedMessage, ".a~!~b~!~c\r\n");
  // Tries every prefix, from the empty text to the complete one, so the cut falls inside markers,
  // numbers and separators too. The limits hold for all of them because a cut text cannot contain
  // more messages or records than the full one.
  for (int32_t cut = 0; cut <= full.Length(); ++cut) {
    UninstallDataContents contents;
    ReadUninstallData(full.Substring(0, cut), contents);
    EXPECT_LE(contents.messages.Count(), kUninstallMessageCount);
    EXPECT_LE(contents.associations.Count(), 1);
  }
}

TEST(UninstallRegistrationTest, CommandsQuoteTheUninstallersPath) {
  const String path("C:\\Program Files\\Acme\\Uninstall\\uninst.exe");
  // The quotes keep the path in one piece despite the blank in "Program Files". The quiet form
  // puts /a between the path and the given switches.
  EXPECT_EQ(Bytes(UninstallCommand(path, "/u:\"Acme Editor\"", false)),
            "\"C:\\Program Files\\Acme\\Uninstall\\uninst.exe\" /u:\"Acme Editor\"");
  EXPECT_EQ(Bytes(UninstallCommand(path, "/u:\"Acme Editor\"", true)),
            "\"C:\\Program Files\\Acme\\Uninstall\\uninst.exe\" /a /u:\"Acme Editor\"");
}

// The uninstaller reads its own command line: the program path, then the switches after it.
TEST(UninstallRegistrationTest, TheStubsOwnParsersAcceptTheCommandsItWrites) {
  const String path("C:\\Program Files\\Acme\\Uninstall\\uninst.exe");
  for (bool quiet : {false, true}) {
    String command = UninstallCommand(path, "/u:\"Acme Editor\"", quiet);
    EXPECT_EQ(Bytes(ProgramPathFromCommandLine(command.Text())), Bytes(path));
    // The 3 stands for two quotes and one blank. This path has 42 characters, so the switches
    // begin at index 45.
    String tail = command.Substring(path.Length() + 3);  // after the quoted path and its blank
    // A fresh state for each pass keeps switches set by one command from showing up in the check
    // of the next.
    ProcessState state;
    String reason;
    ASSERT_TRUE(ParseCommandLine(tail.Text(), state, reason)) << Bytes(reason);
    EXPECT_TRUE(state.UninstallMode);
    EXPECT_EQ(Bytes(state.UninstallProductName), "Acme Editor");
    EXPECT_EQ(state.AutomaticMode, quiet);
  }
}

TEST(UninstallRegistrationTest, VersionNumbers) {
  struct Case {
    const char* version;
    bool present;
    int32_t major;
    int32_t minor;
  };
  const Case cases[] = {{"2.15", true, 2, 15},   {"3", false, 0, 0},       {"", false, 0, 0},
                        {"v1.2.3", true, 1, 2},  {"2.", true, 2, 0},       {"10.x", true, 10, 0}};
  // A dot is required, so "3" fails and leaves both numbers 0. Text before the first digits is
  // skipped ("v1.2.3" gives 1 and 2), and a missing or non-numeric minor part counts as 0, as in
  // "2." and "10.x".
  for (const Case& c : cases) {
    int32_t major = 0;
    int32_t minor = 0;
    EXPECT_EQ(VersionNumbers(c.version, major, minor), c.present) << c.version;
    EXPECT_EQ(major, c.major) << c.version;
    EXPECT_EQ(minor, c.minor) << c.version;
  }
}

TEST(AssociationRecordsTest, BackupValueNameDropsBackslashesAndLineBreaks) {
  EXPECT_EQ(Bytes(BackupValueName("A\\B")), "AB Backup");
  // The tab goes along with the line break, while the blank before "Backup" is part of the fixed
  // ending.
  EXPECT_EQ(Bytes(BackupValueName("Acme\r\n\tEditor")), "AcmeEditor Backup");
}

}  // namespace

namespace {

TEST(UninstallRegistrationTest, FontsOfAnEarlierInstallationStayInTheFontsText) {
  struct Case {
    const char* previous;
    const char* current;
    const char* kept;
  };
  const Case cases[] = {
      {"", "", ""},
      {"", "\"A (TrueType)\" \"a.ttf\" ", "\"A (TrueType)\" \"a.ttf\" "},
      // A repeated installation that found the font in place registered nothing.
      {"\"A (TrueType)\" \"a.ttf\" ", "", "\"A (TrueType)\" \"a.ttf\" "},
      {"\"a (truetype)\" \"A.TTF\" \"B\" \"b.ttf\" ", "\"A (TrueType)\" \"a.ttf\" ",
       "\"A (TrueType)\" \"a.ttf\" \"B\" \"b.ttf\" "},
      // A damaged earlier value contributes what it holds up to the damage.
      {"\"B\" \"b.ttf\" \"C\" broken", "", "\"B\" \"b.ttf\" "},
      {"\"unterminated", "", ""},
  };
  // The current pairs come first and earlier pairs are added behind them unless they match one
  // already there, ignoring case. In the fourth case the earlier "a (truetype)" is therefore not
  // repeated and the current spelling stays, while "B" is carried over.
  for (const Case& c : cases) EXPECT_EQ(Bytes(KeptFontsText(c.previous, c.current)), c.kept) << c.previous;
}

}  // namespace
