// fuzz/make_run_journal_seeds.cpp: writes the run journal fuzzer's seed corpus, journals made of
// the writer's own lines, into the directory named first on the command line.
#include <string>

#include "fuzz/seed_file.h"
#include "install/run_journal.h"

namespace {

const char kFolder[] = "C:\\Users\\u\\AppData\\Local\\Temp\\XARU-RUN-0123ABCD";

String Journal() {
  String text(kJournalHeader);
  text.Append("\r\n");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  String copy = String(kFolder) + "\\1.old";
  // A fresh installation: its folder, files elsewhere, registry values and a key.
  String fresh = Journal();
  fresh.Append(JournalLine(kJournalDirectory, "C:\\Program Files\\Acme"));
  fresh.Append(JournalLine(kJournalFile, "C:\\Windows\\System32\\acme.dll"));
  fresh.Append(JournalLine(kJournalExisting, "C:\\Windows\\System32\\acme.dll"));
  fresh.Append(JournalLine(kJournalKey, "HKLM\\Software\\Acme"));
  fresh.Append(JournalLine(kJournalValue, "HKCR\\.acme", "", kJournalAbsent, ""));
  fresh.Append(JournalLine(kJournalValue, "HKLM\\Software\\Acme\\SharedDlls",
                           "C:\\Windows\\System32\\acme.dll", "4", "02000000"));
  fresh.Append(JournalLine(kJournalFont, "C:\\Windows\\Fonts\\acme.ttf"));
  WriteSeed(argv[1], 0, fresh);
  // An upgrade: a staging folder, replacements, a restart entry, registrations, an in-place file, bits and rights.
  String upgrade = Journal();
  upgrade.Append(JournalLine(kJournalStaging, "C:\\Acme\\~xaru-staging"));
  upgrade.Append(JournalLine(kJournalReplaced, "C:\\Acme\\b.exe",
                             "C:\\Acme\\~xaru-staging\\1\\1", "C:\\Acme\\~xaru-staging\\new"));
  upgrade.Append(JournalLine(kJournalReplaced, "C:\\Acme\\a.exe", "C:\\Acme\\a.exe.xaru-old",
                             "C:\\Acme\\a.exe.xaru-new"));
  upgrade.Append(JournalLine(kJournalStaged, "C:\\Acme\\held.dll.xaru-new", "C:\\Acme\\held.dll"));
  upgrade.Append(JournalLine(kJournalServer, "C:\\Acme\\server.dll"));
  upgrade.Append(JournalLine(kJournalTypeLibrary, "C:\\Acme\\types.tlb"));
  upgrade.Append(JournalLine(kJournalKeptCopy, "C:\\WINDOWS\\wininit.ini", copy.Text()));
  upgrade.Append(JournalLine(kJournalAttributes, "C:\\Desk\\Acme", "17"));
  upgrade.Append(JournalLine(kJournalAccess, "\\\\server\\share\\Acme", "0100048014000000"));
  WriteSeed(argv[1], 1, upgrade);
  String committed = upgrade;
  committed.Append(JournalLine(kJournalCommit, "complete"));
  WriteSeed(argv[1], 2, committed);
  // Torn and damaged: a cut last line, a record with a field too many, garbage.
  String damaged = fresh;
  damaged.Append(JournalLine(kJournalDirectory, "C:\\", "extra"));
  damaged.Append("F\tC:\\a\\..\\b\r\n\x01\xff\tzz\r\nD\tC:\\Program Files\\Ac");
  WriteSeed(argv[1], 3, damaged);
  return 0;
}
