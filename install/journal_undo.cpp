// install/journal_undo.cpp: the undo's decisions over a journal's records.
#include "install/journal_undo.h"

#include "core/hash_table.h"
#include "install/journal_scope.h"

namespace {

const int32_t kPathBuckets = 1024;
const int32_t kRecordsBetweenPauses = 256;

String PathKey(const String& path) {
  String key(path);
  key.Uppercase();
  return key;
}

class Undo {
 public:
  Undo(const Vector<JournalRecord>& records, UndoActions& actions);

  void Record(int32_t index);
  void RegisterAgain();
  static void FinishCommit(const Vector<JournalRecord>& records, UndoActions& actions);

 private:
  void Keep(const String& path) { kept.Insert(PathKey(path), true); }
  bool Kept(const String& path) { return kept.Find(PathKey(path)) != nullptr; }
  void Replacement(int32_t index);
  void NewFile(const String& path);
  void Value(const JournalRecord& record);
  void InPlaceChange(const JournalRecord& record);

  const Vector<JournalRecord>& records;
  UndoActions& actions;
  // The first record of each file the run announced as new, and the files found there after all.
  HashTable<int32_t, String> firstNew{kPathBuckets};
  TextSet existing{kPathBuckets};
  // Put back from a backup, or there before the run: the file record must not delete them. Keyed
  // by the path in capitals.
  TextSet kept{kPathBuckets};
  TextSet created{kPathBuckets};  // files the run made where none was
  // The registrations undone, last first: those whose file is the one from before the run again
  // are registered anew once every file is back.
  Vector<JournalRecord> unregistered;
};

Undo::Undo(const Vector<JournalRecord>& records, UndoActions& actions)
    : records(records), actions(actions) {
  for (int32_t i = 0; i < records.Count(); ++i) {
    const JournalRecord& record = records[i];
    String key = PathKey(record.fields[0]);
    if (record.kind == kJournalFile && !firstNew.Find(key)) firstNew.Insert(key, i);
    if (record.kind == kJournalExisting) existing.Insert(key, true);
  }
}

// The backup goes back over the new file. A file that the run itself made earlier (written twice)
// had the run's own first version as its backup: it goes afterwards, with its file record.
void Undo::Replacement(int32_t index) {
  const JournalRecord& record = records[index];
  const String& path = record.fields[0];
  const String& backup = record.fields[1];
  actions.RemoveFile(record.fields[2]);
  if (!actions.FileExists(backup)) return;  // not renamed yet: the old file never left its place
  String key = PathKey(path);
  const int32_t* made = firstNew.Find(key);
  if (!made || *made > index || existing.Find(key)) Keep(path);
  actions.RestoreBackup(backup, path);
}

void Undo::NewFile(const String& path) {
  if (Kept(path)) return;
  created.Insert(PathKey(path), true);
  if (actions.FileExists(path)) actions.RemoveCreatedFile(path);
}

// The value as it was before the run: its old type and bytes, or none.
void Undo::Value(const JournalRecord& record) {
  if (record.fields[2].Equals(String(kJournalAbsent))) {
    actions.RestoreValue(record.fields[0], record.fields[1], true, 0, String());
    return;
  }
  uint32_t type = 0;
  String bytes;
  if (!JournalNumber(record.fields[2], type) || !BytesOfHex(record.fields[3], bytes)) return;
  actions.RestoreValue(record.fields[0], record.fields[1], false, type, bytes);
}

// The old content goes back into the same file (its links, access list and identity stay).
void Undo::InPlaceChange(const JournalRecord& record) {
  const String& path = record.fields[0];
  const String& copy = record.fields[1];
  if (!actions.FileExists(copy)) return;
  Keep(path);
  actions.RestoreCopy(copy, path);
}

void Undo::Record(int32_t index) {
  const JournalRecord& record = records[index];
  const String& first = record.fields[0];
  uint32_t number = 0;
  String bytes;
  switch (record.kind) {
    case kJournalDirectory:
      actions.RemoveTree(first);
      break;
    case kJournalFile:
      NewFile(first);
      break;
    case kJournalReplaced:
      Replacement(index);
      break;
    case kJournalExisting:
      Keep(first);
      break;
    case kJournalStaging:
      // Its record came first: a folder of that name found there after all is not the run's.
      if (!Kept(first)) actions.RemoveTree(first);
      break;
    case kJournalStaged:
      actions.WithdrawStaged(first);
      break;
    case kJournalFont:
      actions.RemoveFontResource(first);
      break;
    case kJournalValue:
      Value(record);
      break;
    case kJournalKey:
      actions.RemoveKey(first);
      break;
    case kJournalServer:
    case kJournalTypeLibrary:
      // The new server's or library's unregistration also takes what the same one from before
      // the run had registered (the same identifiers).
      actions.Unregister(record.kind, first);
      unregistered.Append(record);
      break;
    case kJournalKeptCopy:
      InPlaceChange(record);
      break;
    case kJournalAttributes:
      if (JournalNumber(record.fields[1], number)) actions.RestoreAttributes(first, number);
      break;
    case kJournalAccess:
      if (BytesOfHex(record.fields[1], bytes)) actions.RestoreAccess(first, bytes);
      break;
    default:
      break;
  }
}

// A file that was there before the run (put back from its backup, or never replaced) is
// registered again once every file is back.
void Undo::RegisterAgain() {
  for (int32_t i = unregistered.Count() - 1; i >= 0; --i) {
    const JournalRecord& record = unregistered[i];
    const String& path = record.fields[0];
    if (created.Find(PathKey(path)) || !actions.FileExists(path)) continue;
    actions.Register(record.kind, path);
  }
}

// A commit that was cut short: only its backups and copies remain to go, the staging folders with
// theirs.
void Undo::FinishCommit(const Vector<JournalRecord>& records, UndoActions& actions) {
  TextSet existing{kPathBuckets};
  for (const JournalRecord& record : records) {
    if (record.kind == kJournalExisting) existing.Insert(PathKey(record.fields[0]), true);
    if (record.kind == kJournalReplaced || record.kind == kJournalKeptCopy) {
      actions.RemoveFile(record.fields[1]);
    }
  }
  for (const JournalRecord& record : records) {
    if (record.kind == kJournalStaging && !existing.Find(PathKey(record.fields[0]))) {
      actions.RemoveTree(record.fields[0]);
    }
  }
}

}  // namespace

void UndoJournalRecords(const Vector<JournalRecord>& records, UndoActions& actions) {
  if (JournalCommitted(records)) {
    Undo::FinishCommit(records, actions);
    return;
  }
  Undo undo(records, actions);
  for (int32_t i = records.Count() - 1; i >= 0; --i) {
    undo.Record(i);
    if (i % kRecordsBetweenPauses == 0) actions.Pause();
  }
  undo.RegisterAgain();
}
