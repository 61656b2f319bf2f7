// tests/host/journal_scope_test.cpp: which records of a journal read back may be undone: whole
// paths only, created directories that are no root and hold no journal, backups beside their
// file, copies in the journal folder, keys below a root, whole numbers and data, nothing after the
// commit.
#include "install/journal_scope.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

const char kFolder[] = "C:\\Temp\\XARU-RUN-0123ABCD";

JournalScope Scope() {
  JournalScope scope;
  scope.folder = kFolder;
  scope.temporaryFolder = "C:\\Temp";
  return scope;
}

JournalRecord Record(char kind, const char* first, const char* second = nullptr,
                     const char* third = nullptr, const char* fourth = nullptr) {
  String text(kJournalHeader);
  text.Append("\r\n");
  text.Append(JournalLine(kind, first, second, third, fourth));
  Vector<JournalRecord> records;
  EXPECT_TRUE(ParseJournal(text, records));
  EXPECT_EQ(records.Count(), 1);
  return records.Count() == 1 ? records[0] : JournalRecord();
}

TEST(JournalScopeTest, OnlyWholeWindowsPathsAreSound) {
  struct Case {
    const char* path;
    bool sound;
  } cases[] = {
      {"C:\\Program Files\\Acme\\a.exe", true},
      {"\\\\server\\share\\Acme\\a.exe", true},
      {"C:\\Acme\\", true},
      {"C:\\", false},
      {"\\\\server\\share", false},
      {"", false},
      {"a.exe", false},
      {"Acme\\a.exe", false},
      {"\\Acme\\a.exe", false},
      {"C:Acme\\a.exe", false},
      {"C:/Acme/a.exe", false},
      {"C:\\Acme\\..\\Windows", false},
      {"C:\\Acme\\.\\a.exe", false},
      {"C:\\Acme\\\\a.exe", false},
      {"C:\\Acme\\a.exe.", false},
      {"C:\\Acme\\a.exe ", false},
      {"C:\\Acme\\a<b", false},
      {"C:\\Acme\\a.txt:stream", false},
      {"C:\\Acme\\NUL", false},
      {"C:\\Acme\\com1.txt", false},
      {"C:\\Acme\\COM10", true},
      {"C:\\Acme\\conout$", false},
      {"\\\\?\\C:\\Windows", false},
      {"\\\\.\\PhysicalDrive0", false},  // the device namespace
      {"\\\\server", false},
      {"1:\\Acme", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundJournalPath(String(c.path)), c.sound) << c.path;
  String tab("C:\\Acme\\a\x01.exe");
  EXPECT_FALSE(SoundJournalPath(tab));
  String longPath("C:\\");
  while (longPath.Length() < 260) longPath.Append("a\\");
  EXPECT_FALSE(SoundJournalPath(longPath));
}

TEST(JournalScopeTest, EachKindNeedsItsFieldsAndItsOwnScope) {
  String copy = String(kFolder) + "\\1.old";
  struct Case {
    JournalRecord record;
    bool sound;
    const char* what;
  } cases[] = {
      {Record('D', "C:\\Program Files\\Acme"), true, "a created folder"},
      {Record('D', "C:\\"), false, "a drive's root"},
      {Record('D', "\\\\server\\share"), false, "a share's root"},
      {Record('D', "C:\\Temp"), false, "the folder holding the journal"},
      {Record('D', kFolder), false, "the journal folder itself"},
      {Record('D', "C:\\Acme", "C:\\Windows"), false, "a field too many"},
      {Record('D', ""), false, "a blank path"},
      {Record('F', "C:\\Acme\\a.exe"), true, "a created file"},
      {Record('F', "..\\a.exe"), false, "a relative file"},
      {Record('R', "C:\\Acme\\a.exe", "C:\\Acme\\a.exe.xaru-old", "C:\\Acme\\a.exe.xaru-new"),
       true, "a replacement"},
      {Record('R', "C:\\Acme\\a.exe", "C:\\Acme\\stage\\1.old", "C:\\Acme\\stage\\1.new"), true,
       "a replacement staged below its folder"},
      {Record('R', "C:\\Acme\\a.exe", "C:\\Windows\\win.ini", "C:\\Acme\\a.exe.xaru-new"), false,
       "a backup elsewhere"},
      {Record('R', "C:\\Acme\\a.exe", "C:\\Acme\\a.exe.xaru-old", "C:\\Acme\\a.exe"), false,
       "a temporary that is the file"},
      {Record('R', "C:\\Acme\\a.exe", "C:\\Acme\\a.exe.xaru-old"), false, "a missing field"},
      {Record('P', "C:\\WINDOWS\\wininit.ini", copy.Text()), true, "a kept copy"},
      {Record('P', "C:\\WINDOWS\\wininit.ini", "C:\\Acme\\1.old"), false,
       "a copy outside the journal folder"},
      {Record('P', "C:\\WINDOWS\\wininit.ini", kFolder), false, "the journal folder as a copy"},
      {Record('M', "C:\\Temp\\ZPK1.tmp", "C:\\Acme\\held.dll"), true, "a restart entry"},
      {Record('M', "C:\\Acme\\held.dll.xaru-new", "C:\\Acme\\held.dll"), true,
       "a restart entry beside its file"},
      {Record('M', "C:\\Users\\u\\notes.txt", "C:\\Acme\\held.dll"), false,
       "a restart entry's temporary elsewhere"},
      {Record('T', "acme.ttf"), true, "a font by its name"},
      {Record('T', "..\\acme.ttf"), false, "a font by a relative path"},
      {Record('V', "HKLM\\Software\\Acme", "Path", "1", "4100"), true, "a value"},
      {Record('V', "HKLM\\Software\\Acme", "", "-", ""), true, "an absent value"},
      {Record('V', "HKLM\\Software\\Acme", "", "-", "41"), false, "an absent value with data"},
      {Record('V', "HKLM\\Software\\Acme", "", "1", "414"), false, "an odd length"},
      {Record('V', "HKLM\\Software\\Acme", "", "1", "4G"), false, "not hex"},
      {Record('V', "HKLM\\Software\\Acme", "", "4294967296", ""), false, "a type past 32 bits"},
      {Record('V', "HKLM\\Software\\Acme", "", "x", ""), false, "a type that is no number"},
      {Record('K', "HKCR\\.acme"), true, "a created key"},
      {Record('K', "HKLM"), false, "a root key"},
      {Record('K', "HKLM\\"), false, "a root key with its backslash"},
      {Record('K', "HKLM\\Software\\"), false, "an empty name"},
      {Record('K', "HKXX\\Software"), false, "an unknown root"},
      {Record('K', "Software\\Acme"), false, "no root"},
      {Record('B', "C:\\Desk\\Acme", "17"), true, "attribute bits"},
      {Record('B', "C:\\Desk\\Acme", "99999999999"), false, "bits past 32 bits"},
      {Record('B', "C:\\Desk\\Acme", "-1"), false, "negative bits"},
      {Record('A', "C:\\Acme", "0100"), true, "an access list"},
      {Record('A', "C:\\Acme", ""), false, "an empty access list"},
      {Record('S', "C:\\Acme\\server.dll"), true, "a COM server"},
      {Record('S', "C:\\"), false, "a drive's root as a file"},
      {Record('L', "Acme\\types.tlb"), false, "a relative type library"},
      {Record('C', "complete"), true, "the commit"},
      {Record('C', "compl"), false, "a garbled commit"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundJournalRecord(c.record, Scope()), c.sound) << c.what;
  }
}

TEST(JournalScopeTest, NothingAfterTheCommitAndNoUnsoundRecordIsKept) {
  String text(kJournalHeader);
  text.Append("\r\nD\tC:\\Acme\r\nD\tC:\\\r\nF\tC:\\Acme2\\a\r\nC\tcomplete\r\n"
              "D\tC:\\Windows\r\nF\tC:\\Windows\\x\r\n");
  Vector<JournalRecord> records;
  ASSERT_TRUE(ParseJournal(text, records));
  int32_t dropped = 0;
  Vector<JournalRecord> sound = SoundJournalRecords(records, Scope(), dropped);
  ASSERT_EQ(sound.Count(), 3);
  EXPECT_EQ(Bytes(sound[0].fields[0]), "C:\\Acme");
  EXPECT_EQ(Bytes(sound[1].fields[0]), "C:\\Acme2\\a");
  EXPECT_EQ(sound[2].kind, kJournalCommit);
  EXPECT_EQ(dropped, 3);
}

TEST(JournalScopeTest, NumbersAreDecimalWithinThirtyTwoBits) {
  uint32_t value = 0;
  EXPECT_TRUE(JournalNumber(String("4294967295"), value));
  EXPECT_EQ(value, 4294967295u);
  EXPECT_TRUE(JournalNumber(String("0"), value));
  EXPECT_EQ(value, 0u);
  for (const char* bad : {"", "4294967296", "00000000001", "1e3", " 1", "+1"}) {
    EXPECT_FALSE(JournalNumber(String(bad), value)) << bad;
  }
}

}  // namespace
