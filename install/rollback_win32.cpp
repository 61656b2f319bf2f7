// install/rollback_win32.cpp: the undo of a journal's records, last first, and its leftovers.
#include "install/rollback.h"

#include <windows.h>

#include "archive/extensions.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "core/directories.h"
#include "core/file_attributes.h"
#include "core/file_move.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/hash_table.h"
#include "core/own_path.h"
#include "core/path_access.h"
#include "core/path_text.h"
#include "core/registry_key.h"
#include "core/restart_rename.h"
#include "install/com_server.h"
#include "install/installation_run.h"
#include "install/journal_writer.h"
#include "install/replacement_names.h"
#include "install/replacement_staging.h"
#include "install/run_journal.h"
#include "install/type_library.h"
#include "process/exit.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "ui/progress_window.h"

const char kUndoingText[] = "Undoing the changes of the installation...";
const char kUnrestoredText[] =
    "These files are in use. They will be restored when Windows restarts:";

namespace {

const char kUnrestoredLogSuffix[] = "-rollback.log";
const int32_t kKeptBuckets = 1024;
const int32_t kRecordsBetweenPumps = 256;

// What an undo could not do at once.
struct UndoOutcome {
  // Put back from a backup, or there before the run: the file record must not delete them. Keyed
  // by the path in capitals.
  HashTable<bool, String> kept{kKeptBuckets};
  HashTable<bool, String> created{kKeptBuckets};  // files the run made where none was
  String unrestored;             // one line per file left for the restart
  // The registrations undone, last first: those whose file is the one from before the run again
  // are registered anew once every file is back.
  Vector<JournalRecord> unregistered;
};

String PathKey(const String& path) {
  String key(path);
  key.Uppercase();
  return key;
}

void Keep(UndoOutcome& outcome, const String& path) { outcome.kept.Insert(PathKey(path), true); }

bool Kept(UndoOutcome& outcome, const String& path) {
  return outcome.kept.Find(PathKey(path)) != nullptr;
}

void NoteForRestart(UndoOutcome& outcome, const String& path) {
  outcome.unrestored.Append(path);
  outcome.unrestored.Append("\r\n");
}

// The backup goes back over the new file; a held new file gets it at the next restart.
void UndoReplacement(const JournalRecord& record, UndoOutcome& outcome) {
  const String& path = record.fields[0];
  const String& backup = record.fields[1];
  RemoveFile(record.fields[2], 0);
  if (!FileExists(backup)) return;  // no backup made yet: the old file never left its place
  Keep(outcome, path);
  ClearAttributes(path, FILE_ATTRIBUTE_READONLY);
  if (MoveFileExA(backup.Text(), path.Text(), MOVEFILE_REPLACE_EXISTING)) return;
  // A backup in a staging folder waits beside the file, since its folder goes now.
  String waiting = path + kBackupSuffix;
  if (backup.Equals(waiting) || !MoveFileA(backup.Text(), waiting.Text())) waiting = backup;
  if (MoveAtRestart(waiting, path)) NoteForRestart(outcome, path);
}

void UndoNewFile(const JournalRecord& record, UndoOutcome& outcome) {
  const String& path = record.fields[0];
  if (Kept(outcome, path)) return;
  outcome.created.Insert(PathKey(path), true);
  if (!FileExists(path)) return;
  if (!RemoveFile(path, 0)) RemoveFile(path, kRemoveAtRestart);
}

// The value as it was before the run: its old type and bytes, or none.
void UndoValue(const JournalRecord& record) {
  String path;
  RegistryHandle root = RegistryKey::RootOfPath(record.fields[0], path);
  RegistryKey key;
  if (!root || key.Open(root, path.Text(), RegistryKey::kOpenOnly) == RegistryKey::kOpenFailed) {
    return;
  }
  const char* name = record.fields[1].Text();
  String bytes;
  if (record.fields[2].Equals(String(kJournalAbsent))) {
    key.DeleteValue(name);
  } else if (BytesOfHex(record.fields[3], bytes)) {
    key.WriteRawValue(name, static_cast<uint32_t>(record.fields[2].FirstInt()), bytes);
  }
}

void UndoKey(const JournalRecord& record) {
  String path;
  RegistryHandle root = RegistryKey::RootOfPath(record.fields[0], path);
  RegistryKey key;
  if (root) key.DeleteKeyPath(root, path.Text(), 0);
}

// The new server's or library's unregistration also takes what the same one from before the run
// had registered (the same identifiers): a file that was there before the run (put back from its
// backup, or never replaced) is registered again once every file is back.
void UndoRegistration(const JournalRecord& record, UndoOutcome& outcome) {
  const String& path = record.fields[0];
  if (record.kind == kJournalServer) {
    CallServerEntry(path, kUnregisterEntry);
  } else {
    UnregisterTypeLibrary(path);
  }
  outcome.unregistered.Append(record);
}

void RegisterAgain(UndoOutcome& outcome) {
  for (int32_t i = outcome.unregistered.Count() - 1; i >= 0; --i) {
    const JournalRecord& record = outcome.unregistered[i];
    const String& path = record.fields[0];
    if (outcome.created.Find(PathKey(path)) || !FileExists(path)) continue;
    if (record.kind == kJournalServer) {
      CallServerEntry(path, kRegisterEntry);
    } else {
      RegisterTypeLibrary(path);
    }
  }
}

// The old content goes back into the same file (its links, access list and identity stay).
void UndoInPlaceChange(const JournalRecord& record, UndoOutcome& outcome) {
  const String& path = record.fields[0];
  const String& copy = record.fields[1];
  if (!FileExists(copy)) return;
  Keep(outcome, path);
  // The copy brings the old attribute bits along; the present ones must not refuse it.
  ClearAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  if (CopyFileA(copy.Text(), path.Text(), FALSE)) {
    RemoveFile(copy, 0);
  } else if (MoveAtRestart(copy, path)) {
    NoteForRestart(outcome, path);
  }
}

void UndoAccess(const JournalRecord& record) {
  String descriptor;
  if (BytesOfHex(record.fields[1], descriptor)) RestorePathAccess(record.fields[0], descriptor);
}

void UndoRecord(const JournalRecord& record, UndoOutcome& outcome) {
  switch (record.kind) {
    case kJournalDirectory:
      RemoveTree(record.fields[0], kRemoveLaterOnFailure);
      break;
    case kJournalFile:
      UndoNewFile(record, outcome);
      break;
    case kJournalReplaced:
      UndoReplacement(record, outcome);
      break;
    case kJournalExisting:
      Keep(outcome, record.fields[0]);
      break;
    case kJournalStaging:
      if (!Kept(outcome, record.fields[0])) RemoveTree(record.fields[0], kRemoveLaterOnFailure);
      break;
    case kJournalStaged:
      // The restart's entry goes first: its short name is only found while the file is there.
      CancelRestartMoves(record.fields[0]);
      RemoveFile(record.fields[0], 0);
      break;
    case kJournalFont:
      RemoveFontResourceA(record.fields[0].Text());
      break;
    case kJournalValue:
      UndoValue(record);
      break;
    case kJournalKey:
      UndoKey(record);
      break;
    case kJournalServer:
    case kJournalTypeLibrary:
      UndoRegistration(record, outcome);
      break;
    case kJournalKeptCopy:
      UndoInPlaceChange(record, outcome);
      break;
    case kJournalAttributes:
      SetFileAttributesA(record.fields[0].Text(),
                         static_cast<DWORD>(static_cast<uint32_t>(record.fields[1].FirstInt())));
      break;
    case kJournalAccess:
      UndoAccess(record);
      break;
    default:
      break;
  }
}

// A commit that was cut short: only its backups remain to go, the staging folders with theirs.
void FinishCommit(const Vector<JournalRecord>& records, UndoOutcome& outcome) {
  for (const JournalRecord& record : records) {
    if (record.kind == kJournalExisting) Keep(outcome, record.fields[0]);
  }
  for (const JournalRecord& record : records) {
    if (record.kind == kJournalReplaced) RemoveFile(record.fields[1], 0);
    if (record.kind == kJournalKeptCopy) RemoveFile(record.fields[1], 0);
    if (record.kind == kJournalStaging && !Kept(outcome, record.fields[0])) {
      RemoveTree(record.fields[0], kRemoveLaterOnFailure);
    }
  }
}

void TellUnrestored(const String& unrestored) {
  if (unrestored.IsEmpty()) return;
  String text(kUnrestoredText);
  text.Append("\r\n\r\n");
  text.Append(unrestored);
  if (!Process.AutomaticMode) {
    // The uninstaller has no message table of the archive: the product's name is the caption.
    String caption = MessageText(20);
    if (caption.IsEmpty()) caption = Process.ProductName;
    MessageBoxA(OwnerWindow(), text.Text(), caption.Text(), MB_OK | MB_ICONWARNING);
    return;
  }
  String log = OwnPath();
  StripExtension(log);
  log.Append(kUnrestoredLogSuffix);
  AppendTextToFile(log, text.Text(), 0);
}

// Undoes (or finishes committing) the journal at `path`, then removes it and its folder.
void ApplyJournal(const String& path, HANDLE held) {
  String text;
  ReadFileToString(path, text);
  Vector<JournalRecord> records;
  bool ours = ParseJournal(text, records);
  UndoOutcome outcome;
  if (ours && JournalCommitted(records)) {
    FinishCommit(records, outcome);
  } else if (ours) {
    for (int32_t i = records.Count() - 1; i >= 0; --i) {
      UndoRecord(records[i], outcome);
      // The window stays responsive through a long undo; its cancel button is off.
      if (i % kRecordsBetweenPumps == 0) PumpMessages();
    }
    RegisterAgain(outcome);
  }
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  DeleteFileA(path.Text());
  RemoveDirectory(DirectoryOf(path));
  TellUnrestored(outcome.unrestored);
}

}  // namespace

void StartRunJournal(const String& key) {
  // Without a journal a run that ends early still takes its staging folders away.
  Process.UndoChanges = RemoveStagingFolders;
  if (!Settings.ProductFlags.Has(kFlagRollback)) return;
  if (!BeginJournal(key)) return;
  // The installation folder that the directory step made before the run belongs to it too.
  if (Installation.InstallDirCreated) JournalCreatedDirectory(Process.InstallDir);
  Process.UndoChanges = UndoRun;
}

void CompleteRun() {
  Process.UndoChanges = nullptr;
  CommitJournal();
  RemoveStagingFolders();
}

void UndoRun() {
  String path = CloseJournalForUndo();
  if (path.IsEmpty()) return;
  DisableCancel();
  SetStatus(kUndoingText);
  ApplyJournal(path, INVALID_HANDLE_VALUE);
  RemoveStagingFolders();  // the undo took them with their records: now forgotten
  // The product was never installed: no log goes into its folder.
  Installation.UninstallDir.Clear();
}

void FinishInterruptedRun(const String& key) {
  if (Process.TempDir.IsEmpty() || key.IsEmpty()) return;
  String path = JoinPath(JournalFolder(key), String(kJournalFileName));
  // Shared with nobody: a live run of the product still holds its journal, which stays its own.
  HANDLE held = CreateFileA(path.Text(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return;
  ApplyJournal(path, held);
}
