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
#include "core/own_path.h"
#include "core/path_access.h"
#include "core/path_text.h"
#include "core/private_directory.h"
#include "core/registry_key.h"
#include "core/restart_rename.h"
#include "install/com_server.h"
#include "install/installation_run.h"
#include "install/journal_scope.h"
#include "install/journal_undo.h"
#include "install/journal_writer.h"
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
const char kDroppedText[] =
    "These records of the installation's journal are damaged or name more than an installation "
    "changes. They were left alone:";

// The undo's changes through the system; what could not be done at once is listed.
class SystemUndo : public UndoActions {
 public:
  String unrestored;  // one line per file left for the restart

  bool FileExists(const String& path) override { return ::FileExists(path); }
  void RemoveTree(const String& directory) override {
    ::RemoveTree(directory, kRemoveLaterOnFailure);
  }
  void RemoveCreatedFile(const String& path) override {
    if (!::RemoveFile(path, 0)) ::RemoveFile(path, kRemoveAtRestart);
  }
  void RemoveFile(const String& path) override { ::RemoveFile(path, 0); }
  // A held new file gets the backup at the next restart.
  void RestoreBackup(const String& backup, const String& path) override {
    ClearAttributes(path, FILE_ATTRIBUTE_READONLY);
    if (MoveFileExA(backup.Text(), path.Text(), MOVEFILE_REPLACE_EXISTING)) return;
    if (MoveAtRestart(backup, path)) NoteForRestart(path);
  }
  void RestoreCopy(const String& copy, const String& path) override {
    // The copy brings the old attribute bits along; the present ones must not refuse it.
    ClearAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (CopyFileA(copy.Text(), path.Text(), FALSE)) {
      ::RemoveFile(copy, 0);
    } else if (MoveAtRestart(copy, path)) {
      NoteForRestart(path);
    }
  }
  void WithdrawStaged(const String& temporary) override {
    // The restart's entry goes first: its short name is only found while the file is there.
    CancelRestartMoves(temporary);
    ::RemoveFile(temporary, 0);
  }
  void RemoveFontResource(const String& file) override { RemoveFontResourceA(file.Text()); }
  void RestoreValue(const String& keyPath, const String& name, bool absent, uint32_t type,
                    const String& bytes) override {
    String path;
    RegistryHandle root = RegistryKey::RootOfPath(keyPath, path);
    RegistryKey key;
    if (!root || key.Open(root, path.Text(), RegistryKey::kOpenOnly) == RegistryKey::kOpenFailed) {
      return;
    }
    if (absent) {
      key.DeleteValue(name.Text());
    } else {
      key.WriteRawValue(name.Text(), type, bytes);
    }
  }
  void RemoveKey(const String& keyPath) override {
    String path;
    RegistryHandle root = RegistryKey::RootOfPath(keyPath, path);
    RegistryKey key;
    if (root) key.DeleteKeyPath(root, path.Text(), 0);
  }
  void Unregister(char kind, const String& path) override {
    if (kind == kJournalServer) {
      CallServerEntry(path, kUnregisterEntry);
    } else {
      UnregisterTypeLibrary(path);
    }
  }
  void Register(char kind, const String& path) override {
    if (kind == kJournalServer) {
      CallServerEntry(path, kRegisterEntry);
    } else {
      RegisterTypeLibrary(path);
    }
  }
  void RestoreAttributes(const String& path, uint32_t bits) override {
    SetFileAttributesA(path.Text(), static_cast<DWORD>(bits));
  }
  void RestoreAccess(const String& directory, const String& descriptor) override {
    RestorePathAccess(directory, descriptor);
  }
  // The window stays responsive through a long undo; its cancel button is off.
  void Pause() override { PumpMessages(); }

 private:
  void NoteForRestart(const String& path) {
    unrestored.Append(path);
    unrestored.Append("\r\n");
  }
};

// The lines of the records that were left alone, for the report.
String DroppedLines(const Vector<JournalRecord>& records, const JournalScope& scope) {
  String lines;
  for (const JournalRecord& record : records) {
    if (SoundJournalRecord(record, scope)) continue;
    const char* fields[5] = {};
    for (int32_t i = 0; i < record.count && i < 4; ++i) fields[i] = record.fields[i].Text();
    lines.Append(JournalLine(record.kind, fields[0], fields[1], fields[2], fields[3]));
  }
  return lines;
}

// Names what the undo left undone: in a box, or in automatic mode in a log beside the installer.
void Tell(const char* lead, const String& lines) {
  if (lines.IsEmpty()) return;
  String text(lead);
  text.Append("\r\n\r\n");
  text.Append(lines);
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

// Undoes (or finishes committing) the journal at `path`, then removes it and its folder. Only
// its sound records are carried out; the others are named.
void ApplyJournal(const String& path, HANDLE held) {
  String text;
  ReadFileToString(path, text);
  JournalScope scope;
  scope.folder = DirectoryOf(path);
  scope.temporaryFolder = Process.TempDir;
  Vector<JournalRecord> records;
  SystemUndo undo;
  int32_t dropped = 0;
  if (ParseJournal(text, records)) {
    UndoJournalRecords(SoundJournalRecords(records, scope, dropped), undo);
  }
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  DeleteFileA(path.Text());
  RemoveDirectory(scope.folder);
  Tell(kUnrestoredText, undo.unrestored);
  if (dropped > 0) Tell(kDroppedText, DroppedLines(records, scope));
}

}  // namespace

void StartRunJournal(const String& key) {
  if (!Settings.ProductFlags.Has(kFlagRollback)) return;
  if (!BeginJournal(key)) return;
  // The installation folder that the directory step made before the run belongs to it too.
  if (Installation.InstallDirCreated) JournalCreatedDirectory(Process.InstallDir);
  Process.UndoChanges = UndoRun;
}

void CompleteRun() {
  Process.UndoChanges = nullptr;
  CommitJournal();
}

void UndoRun() {
  String path = CloseJournalForUndo();
  if (path.IsEmpty()) return;
  DisableCancel();
  SetStatus(kUndoingText);
  ApplyJournal(path, INVALID_HANDLE_VALUE);
  // The product was never installed: no log goes into its folder.
  Installation.UninstallDir.Clear();
}

void FinishInterruptedRun(const String& key) {
  if (key.IsEmpty()) return;
  String folder = JournalFolder(key);
  // A link in the journal's place is not a folder of ours.
  if (folder.IsEmpty() || !PlainDirectory(folder)) return;
  String path = JoinPath(folder, kJournalFileName);
  // Shared with nobody: a live run of the product still holds its journal, which stays its own.
  HANDLE held = CreateFileA(path.Text(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return;
  ApplyJournal(path, held);
}
