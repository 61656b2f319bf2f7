// tests/host/run_journal_test.cpp: the run journal's lines read back, a torn last line, foreign
// text, the commit, the folder name and the inside-a-directory rule.
#include "install/run_journal.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

// Puts the header line in front of `body` and passes the body on unchanged, so a test can end it
// in the middle of a line.
String Journal(const char* body) {
  String text(kJournalHeader);
  text.Append("\r\n");
  text.Append(body);
  return text;
}

TEST(RunJournalTest, LinesReadBackAsWrittenInOrder) {
  String text = Journal("");
  text.Append(JournalLine(kJournalDirectory, "C:\\Acme"));
  text.Append(JournalLine(kJournalReplaced, "C:\\Old\\a.dll", "C:\\Old\\a.dll.xaru-old",
                          "C:\\Old\\a.dll.xaru-new"));
  // The empty second field is the value's name and must keep its place: if it were dropped, the
  // absent mark "-" would read back as fields[1] instead of fields[2].
  text.Append(JournalLine(kJournalValue, "HKLM\\Software\\Acme", "", kJournalAbsent, ""));
  text.Append(JournalLine(kJournalStaging, "C:\\Old\\~xaru-staging"));
  Vector<JournalRecord> records;
  ASSERT_TRUE(ParseJournal(text, records));
  // An assert, since the lines below index records 0 to 3.
  ASSERT_EQ(records.Count(), 4);
  EXPECT_EQ(records[0].kind, kJournalDirectory);
  EXPECT_EQ(Bytes(records[0].fields[0]), "C:\\Acme");
  EXPECT_EQ(records[1].kind, kJournalReplaced);
  EXPECT_EQ(Bytes(records[1].fields[1]), "C:\\Old\\a.dll.xaru-old");
  EXPECT_EQ(Bytes(records[1].fields[2]), "C:\\Old\\a.dll.xaru-new");
  EXPECT_EQ(records[2].kind, kJournalValue);
  EXPECT_EQ(Bytes(records[2].fields[0]), "HKLM\\Software\\Acme");
  EXPECT_EQ(Bytes(records[2].fields[1]), "");  // the default value
  EXPECT_EQ(Bytes(records[2].fields[2]), "-");
  EXPECT_EQ(records[3].kind, kJournalStaging);
  EXPECT_EQ(Bytes(records[3].fields[0]), "C:\\Old\\~xaru-staging");
  EXPECT_FALSE(JournalCommitted(records));
}

TEST(RunJournalTest, ATornLastLineAndUnknownKindsAnnounceNothing) {
  Vector<JournalRecord> records;
  // Four lines follow the header: a whole F record, an unknown kind, an empty line, and an F
  // record without its line end. Only the first counts, yet the parse succeeds. A cut path such as
  // "C:\\b.t" may name a different file than the one being written.
  ASSERT_TRUE(ParseJournal(Journal("F\tC:\\a.txt\r\nZ\tfuture\r\n\r\nF\tC:\\b.t"), records));
  ASSERT_EQ(records.Count(), 1);
  EXPECT_EQ(Bytes(records[0].fields[0]), "C:\\a.txt");
}

TEST(RunJournalTest, TextWithoutTheHeaderIsNoJournal) {
  // In turn: empty text, a header line without its line end, another number in the header, and a
  // well-formed record with no header before it. None may leave a record behind.
  for (const char* text : {"", "XARU RUN JOURNAL 1", "XARU RUN JOURNAL 2\r\nD\tC:\\x\r\n",
                           "D\tC:\\Windows\r\n"}) {
    Vector<JournalRecord> records;
    EXPECT_FALSE(ParseJournal(String(text), records)) << text;
    EXPECT_EQ(records.Count(), 0) << text;
  }
}

TEST(RunJournalTest, TheCommitRecordMarksACompleteRun) {
  Vector<JournalRecord> records;
  ASSERT_TRUE(ParseJournal(Journal("F\tC:\\a.txt\r\nC\tcomplete\r\n"), records));
  EXPECT_TRUE(JournalCommitted(records));
}

TEST(RunJournalTest, FolderNameIsTheSameInAnyCaseAndDiffersPerProduct) {
  String name = JournalFolderName("Acme Editor");
  EXPECT_TRUE(name.StartsWith("XARU-RUN-"));
  // The 9 characters of "XARU-RUN-" and 8 more that depend on the product name.
  EXPECT_EQ(name.Length(), 17);
  EXPECT_EQ(Bytes(name), Bytes(JournalFolderName("ACME editor")));
  EXPECT_NE(Bytes(name), Bytes(JournalFolderName("Acme Editor 2")));
}

TEST(RunJournalTest, PathInsideMatchesWholeNamesWithoutCase) {
  // A directory counts as inside itself, "C:\\Acme2" only shares leading letters with "C:\\Acme",
  // a trailing backslash changes nothing, and an empty directory contains nothing.
  struct Case {
    const char* path;
    const char* directory;
    bool inside;
  } cases[] = {
      {"C:\\Acme\\bin\\a.exe", "C:\\Acme", true}, {"c:\\acme", "C:\\Acme", true},
      {"C:\\Acme2\\a.exe", "C:\\Acme", false},    {"C:\\Acm", "C:\\Acme", false},
      {"C:\\Acme\\a", "C:\\Acme\\", true},        {"C:\\Acme", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathInside(String(c.path), String(c.directory)), c.inside)
        << c.path << " in " << c.directory;
  }
}

TEST(RunJournalTest, ValueBytesSurviveTheirHexForm) {
  // The length is given because the second byte is zero and would end a C string. Tab, CR and LF
  // are included because they separate the journal's fields and lines; as hex digits they cannot
  // split a record.
  String bytes("a\0\xFF\t\r\n", 6);
  String hex = HexOfBytes(bytes);
  EXPECT_EQ(Bytes(hex), "6100FF090D0A");
  String back;
  ASSERT_TRUE(BytesOfHex(hex, back));
  EXPECT_EQ(Bytes(back), Bytes(bytes));
  // Lower-case digits are read too, though HexOfBytes writes upper case.
  ASSERT_TRUE(BytesOfHex(String("ff"), back));
  EXPECT_EQ(Bytes(back), "\xFF");
  // An odd number of digits, then a bad second digit, then a bad first one.
  for (const char* bad : {"6", "6G", "zz00"}) EXPECT_FALSE(BytesOfHex(String(bad), back)) << bad;
}

}  // namespace
