// tests/host/journal_undo_test.cpp: the undo's decisions on a recording stand-in for the system:
// last record first, a file put back or there before the run is never deleted, registrations of
// files from before the run come back, a file the run wrote twice goes, a committed journal only
// loses its backups and copies.
#include "install/journal_undo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "install/run_journal.h"
#include "tests/host/string_test_util.h"

namespace {

class Recorder : public UndoActions {
 public:
  std::set<std::string> present;
  std::vector<std::string> done;

  bool FileExists(const String& path) override { return present.count(Bytes(path)) != 0; }
  void RemoveTree(const String& directory) override { Note("tree", directory); }
  void RemoveCreatedFile(const String& path) override { Note("created", path); }
  void RemoveFile(const String& path) override { Note("remove", path); }
  void RestoreBackup(const String& backup, const String& path) override {
    Note("backup", backup, path);
  }
  void RestoreCopy(const String& copy, const String& path) override { Note("copy", copy, path); }
  void WithdrawStaged(const String& temporary) override { Note("staged", temporary); }
  void RemoveFontResource(const String& file) override { Note("font", file); }
  void RestoreValue(const String& key, const String& name, bool absent, uint32_t type,
                    const String& bytes) override {
    String what;
    what.Format("%s=%s", name.Text(), absent ? "-" : HexOfBytes(bytes).Text());
    if (!absent) what.AppendFormat(":%u", static_cast<unsigned>(type));
    Note("value", key, what);
  }
  void RemoveKey(const String& key) override { Note("key", key); }
  void Unregister(char kind, const String& path) override {
    Note(kind == kJournalServer ? "unregister server" : "unregister library", path);
  }
  void Register(char kind, const String& path) override {
    Note(kind == kJournalServer ? "register server" : "register library", path);
  }
  void RestoreAttributes(const String& path, uint32_t bits) override {
    String text;
    text.Format("%u", static_cast<unsigned>(bits));
    Note("bits", path, text);
  }
  void RestoreAccess(const String& directory, const String& descriptor) override {
    Note("access", directory, HexOfBytes(descriptor));
  }

 private:
  void Note(const char* what, const String& first, const String& second = String()) {
    std::string line = std::string(what) + " " + Bytes(first);
    if (!second.IsEmpty()) line += " " + Bytes(second);
    done.push_back(line);
  }
};

Vector<JournalRecord> Records(const char* body) {
  String text(kJournalHeader);
  text.Append("\r\n");
  text.Append(body);
  Vector<JournalRecord> records;
  EXPECT_TRUE(ParseJournal(text, records));
  return records;
}

TEST(JournalUndoTest, RecordsAreUndoneLastFirst) {
  Recorder system;
  system.present = {"C:\\Acme\\a.exe.xaru-old", "C:\\Sys\\new.dll", "C:\\Sys\\old.dll",
                    "C:\\T\\1.old"};
  UndoJournalRecords(Records("D\tC:\\Acme\r\n"
                             "R\tC:\\Acme\\a.exe\tC:\\Acme\\a.exe.xaru-old"
                             "\tC:\\Acme\\a.exe.xaru-new\r\n"
                             "F\tC:\\Sys\\new.dll\r\n"
                             "F\tC:\\Sys\\gone.dll\r\n"
                             "S\tC:\\Sys\\old.dll\r\n"
                             "L\tC:\\Sys\\new.dll\r\n"
                             "M\tC:\\Temp\\x.tmp\tC:\\Sys\\held.dll\r\n"
                             "T\tacme.ttf\r\n"
                             "V\tHKLM\\Software\\Acme\tPath\t1\t4100\r\n"
                             "V\tHKCR\\.acme\t\t-\t\r\n"
                             "K\tHKLM\\Software\\Acme\r\n"
                             "P\tC:\\Win\\wininit.ini\tC:\\T\\1.old\r\n"
                             "P\tC:\\Win\\other.ini\tC:\\T\\2.old\r\n"
                             "B\tC:\\Desk\\Acme\t17\r\n"
                             "A\tC:\\Acme\t0100\r\n"),
                     system);
  std::vector<std::string> expected = {
      "access C:\\Acme 0100",
      "bits C:\\Desk\\Acme 17",
      "copy C:\\T\\1.old C:\\Win\\wininit.ini",  // 2.old is not there: nothing to put back
      "key HKLM\\Software\\Acme",
      "value HKCR\\.acme =-",
      "value HKLM\\Software\\Acme Path=4100:1",
      "font acme.ttf",
      "staged C:\\Temp\\x.tmp",
      "unregister library C:\\Sys\\new.dll",
      "unregister server C:\\Sys\\old.dll",
      "created C:\\Sys\\new.dll",  // gone.dll is gone already
      "remove C:\\Acme\\a.exe.xaru-new",
      "backup C:\\Acme\\a.exe.xaru-old C:\\Acme\\a.exe",
      "tree C:\\Acme",
      "register server C:\\Sys\\old.dll",  // from before the run; new.dll was the run's
  };
  EXPECT_EQ(system.done, expected);
}

TEST(JournalUndoTest, AFileFromBeforeTheRunIsNeverDeleted) {
  Recorder system;
  system.present = {"C:\\A\\x.dll", "C:\\A\\x.dll.xaru-old", "C:\\A\\y.dll",
                    "C:\\A\\y.dll.xaru-old"};
  // x.dll was recorded as new, then found there after all (so its replacement's backup is the
  // file from before the run); y.dll was there before the run.
  UndoJournalRecords(Records("F\tC:\\A\\x.dll\r\nE\tC:\\A\\x.dll\r\n"
                             "R\tC:\\A\\x.dll\tC:\\A\\x.dll.xaru-old\tC:\\A\\x.dll.xaru-new\r\n"
                             "R\tC:\\A\\y.dll\tC:\\A\\y.dll.xaru-old\tC:\\A\\y.dll.xaru-new\r\n"),
                     system);
  std::vector<std::string> expected = {"remove C:\\A\\y.dll.xaru-new",
                                       "backup C:\\A\\y.dll.xaru-old C:\\A\\y.dll",
                                       "remove C:\\A\\x.dll.xaru-new",
                                       "backup C:\\A\\x.dll.xaru-old C:\\A\\x.dll"};
  EXPECT_EQ(system.done, expected);
}

TEST(JournalUndoTest, AFileTheRunWroteTwiceGoesWithItsFirstVersion) {
  Recorder system;
  system.present = {"C:\\Sys\\a.dll", "C:\\Sys\\a.dll.xaru-old"};
  UndoJournalRecords(Records("F\tC:\\Sys\\a.dll\r\n"
                             "R\tC:\\Sys\\a.dll\tC:\\Sys\\a.dll.xaru-old"
                             "\tC:\\Sys\\a.dll.xaru-new\r\n"),
                     system);
  std::vector<std::string> expected = {"remove C:\\Sys\\a.dll.xaru-new",
                                       "backup C:\\Sys\\a.dll.xaru-old C:\\Sys\\a.dll",
                                       "created C:\\Sys\\a.dll"};
  EXPECT_EQ(system.done, expected);
}

TEST(JournalUndoTest, ACommittedJournalOnlyLosesItsBackupsAndCopies) {
  Recorder system;
  system.present = {"C:\\A\\a.exe.xaru-old", "C:\\A\\new.txt"};
  UndoJournalRecords(Records("F\tC:\\A\\new.txt\r\n"
                             "R\tC:\\A\\a.exe\tC:\\A\\a.exe.xaru-old\tC:\\A\\a.exe.xaru-new\r\n"
                             "P\tC:\\Win\\wininit.ini\tC:\\T\\1.old\r\n"
                             "K\tHKLM\\Software\\Acme\r\n"
                             "C\tcomplete\r\n"),
                     system);
  std::vector<std::string> expected = {"remove C:\\A\\a.exe.xaru-old", "remove C:\\T\\1.old"};
  EXPECT_EQ(system.done, expected);
}

}  // namespace
