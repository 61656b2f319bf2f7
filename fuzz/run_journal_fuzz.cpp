// fuzz/run_journal_fuzz.cpp: a journal found on the disk, whatever its bytes, read and undone on a
// recording stand-in for the system. The undo may touch only what one of the journal's sound
// records names, in that record's own role, and each of those is a whole path (or key) again.
#include <stddef.h>
#include <stdint.h>

#include "archive/crc32c.h"
#include "core/hash_table.h"
#include "core/string.h"
#include "install/journal_scope.h"
#include "install/journal_undo.h"
#include "install/run_journal.h"

namespace {

const char kTemporary[] = "C:\\Users\\u\\AppData\\Local\\Temp";
const char kFolder[] = "C:\\Users\\u\\AppData\\Local\\Temp\\XARU-RUN-0123ABCD";

JournalScope Scope() {
  JournalScope scope;
  scope.folder = kFolder;
  scope.temporaryFolder = kTemporary;
  return scope;
}

// Traps instead of using assert, so the checks also hold in builds with NDEBUG and the fuzzer
// records the input as a crash.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// The path is upper-cased so that spellings differing only in case share one key, while the role
// keeps its case: 'b' (a backup) and 'B' (attributes) stay apart. 'F' with C:\a\x.dll gives
// "F|C:\A\X.DLL".
String Role(char role, const String& path) {
  String key(role);
  key.Append('|');
  String upper(path);
  upper.Uppercase();
  key.Append(upper);
  return key;
}

// A path that goes whole or is written over: absolute, no "..", never a root or the journal's.
void CheckWhole(const String& path) {
  Check(SoundJournalPath(path));
  Check(path.Length() > 3);
  Check(path.FindChar('/') < 0);
  String parts(path);
  parts.Append('\\');
  // The loop needs a backslash before the dots, so a leading ".." is tested apart.
  Check(parts.Compare("..\\", true, 3) != 0);
  for (int32_t i = 0; i + 3 < parts.Length(); ++i) {
    Check(!(parts.CharAt(i) == '\\' && parts.CharAt(i + 1) == '.' && parts.CharAt(i + 2) == '.' &&
            parts.CharAt(i + 3) == '\\'));
  }
}

// Changes nothing on the system: each override that stands for a change checks its arguments,
// looking paths and keys up in `allowed`, which must therefore be filled before the undo starts.
class Recorder : public UndoActions {
 public:
  HashTable<bool, String> allowed{256};
  uint32_t seed = 0;

  bool Allowed(char role, const String& path) { return allowed.Find(Role(role, path)) != nullptr; }
  void Expect(char role, const String& path) {
    Check(Allowed(role, path));
    CheckWhole(path);
  }

  // Derived from the path and the seed, so one path gets the same answer throughout a run, even
  // after its removal, while another seed can send the undo down other branches.
  bool FileExists(const String& path) override {
    return (Crc32c(seed, path.Data(), path.Length()) & 1) != 0;
  }
  void RemoveTree(const String& directory) override {
    Expect('D', directory);
    // Removing a tree that holds the run's own folder would take the journal's kept copies with
    // it.
    Check(!PathInside(String(kFolder), directory));
  }
  void RemoveCreatedFile(const String& path) override { Expect('F', path); }
  void RemoveFile(const String& path) override { Expect('r', path); }
  void RestoreBackup(const String& backup, const String& path) override {
    Expect('b', backup);
    Expect('p', path);
  }
  void RestoreCopy(const String& copy, const String& path) override {
    Expect('c', copy);
    Check(PathInside(copy, String(kFolder)));
    Expect('p', path);
  }
  void WithdrawStaged(const String& temporary) override { Expect('M', temporary); }
  void RemoveFontResource(const String& file) override { Check(Allowed('T', file)); }
  // Only the key is tied to a record; the name is merely held free of tabs, which separate the
  // fields of a journal line.
  void RestoreValue(const String& key, const String& name, bool, uint32_t,
                    const String&) override {
    Check(Allowed('V', key) && SoundRegistryPath(key));
    Check(name.FindChar('\t') < 0);
  }
  void RemoveKey(const String& key) override {
    Check(Allowed('K', key) && SoundRegistryPath(key));
    // Demands a subkey: HKLM\Software\Acme passes, a bare HKLM does not.
    Check(key.FindChar('\\') > 0 && !key.LastIs('\\'));
  }
  // The kind serves as the role, so a path recorded only as a type library cannot be unregistered
  // as a server.
  void Unregister(char kind, const String& path) override { Expect(kind, path); }
  void Register(char kind, const String& path) override { Expect(kind, path); }
  void RestoreAttributes(const String& path, uint32_t) override { Expect('B', path); }
  void RestoreAccess(const String& directory, const String& descriptor) override {
    Expect('A', directory);
    Check(!descriptor.IsEmpty());
  }
};

// What each sound record lets the undo touch, in which role.
void Allow(Recorder& recorder, const JournalRecord& record) {
  auto allow = [&](char role, const String& path) {
    recorder.allowed.Insert(Role(role, path), true);
  };
  const String& first = record.fields[0];
  switch (record.kind) {
    case kJournalReplaced:
      allow('r', record.fields[1]);  // a finished commit's backup
      allow('r', record.fields[2]);
      allow('b', record.fields[1]);
      allow('p', first);
      break;
    case kJournalKeptCopy:
      allow('r', record.fields[1]);
      allow('c', record.fields[1]);
      allow('p', first);
      break;
    default:
      // The role is the record's own kind letter, so the letters spelled out in Recorder must
      // match the kJournal constants.
      allow(record.kind, first);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) return 0;
  String text(data, static_cast<int32_t>(size));
  Vector<JournalRecord> records;
  if (!ParseJournal(text, records)) {
    Check(records.Count() == 0);
    return 0;
  }
  int32_t dropped = 0;
  Vector<JournalRecord> sound = SoundJournalRecords(records, Scope(), dropped);
  // Each parsed record must be either kept or counted as dropped.
  Check(sound.Count() + dropped == records.Count());
  Recorder recorder;
  recorder.seed = size > 0 ? data[size - 1] : 0;
  for (int32_t i = 0; i < sound.Count(); ++i) {
    const JournalRecord& record = sound[i];
    // A commit ends the sound records.
    Check(record.kind != kJournalCommit || i == sound.Count() - 1);
    // A sound record is written and read back as itself.
    const char* fields[5] = {};
    for (int32_t f = 0; f < record.count; ++f) fields[f] = record.fields[f].Text();
    String again(kJournalHeader);
    again.Append("\r\n");
    again.Append(JournalLine(record.kind, fields[0], fields[1], fields[2], fields[3]));
    Vector<JournalRecord> back;
    Check(ParseJournal(again, back) && back.Count() == 1 && back[0].count == record.count);
    for (int32_t f = 0; f < 4; ++f) Check(back[0].fields[f].Equals(record.fields[f]));
    Check(SoundJournalRecord(back[0], Scope()));
    // Only sound records grant roles, and all of them do so before the undo runs, so touching a
    // path that only a dropped record names traps.
    Allow(recorder, record);
  }
  UndoJournalRecords(sound, recorder);
  return 0;
}
