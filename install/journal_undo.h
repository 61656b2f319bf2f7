// install/journal_undo.h: what the undo of a journal does, record by record, last first, apart
// from the system calls that do it (install/rollback_win32.cpp carries them out), so that the
// decisions can be tried on any records on the host.
#ifndef INSTALL_JOURNAL_UNDO_H
#define INSTALL_JOURNAL_UNDO_H

#include <stdint.h>

#include "core/string.h"
#include "core/vector.h"
#include "install/run_journal.h"

// The changes an undo makes. Each names only paths, keys and data taken from one record.
class UndoActions {
 public:
  virtual ~UndoActions() = default;
  virtual bool FileExists(const String& path) = 0;
  // A directory the run created, with everything in it.
  virtual void RemoveTree(const String& directory) = 0;
  // A file the run created (now, else at the next restart).
  virtual void RemoveCreatedFile(const String& path) = 0;
  // A file the undo removes without further ado: a temporary, a leftover backup or copy.
  virtual void RemoveFile(const String& path) = 0;
  // The backup goes back over `path` (or at the next restart).
  virtual void RestoreBackup(const String& backup, const String& path) = 0;
  // The kept copy's bytes go back into `path` (or at the next restart).
  virtual void RestoreCopy(const String& copy, const String& path) = 0;
  // The replacement of a file by `temporary` at the next restart is withdrawn, and it goes.
  virtual void WithdrawStaged(const String& temporary) = 0;
  virtual void RemoveFontResource(const String& file) = 0;
  // The value `name` of `key` gets its old type and bytes back, or goes when `absent`.
  virtual void RestoreValue(const String& key, const String& name, bool absent, uint32_t type,
                            const String& bytes) = 0;
  virtual void RemoveKey(const String& key) = 0;
  // `kind` is kJournalServer or kJournalTypeLibrary.
  virtual void Unregister(char kind, const String& path) = 0;
  virtual void Register(char kind, const String& path) = 0;
  virtual void RestoreAttributes(const String& path, uint32_t bits) = 0;
  virtual void RestoreAccess(const String& directory, const String& descriptor) = 0;
  // Called between records now and then: a long undo keeps its window responsive.
  virtual void Pause() {}
};

// Undoes sound records (install/journal_scope.h): a journal with its commit is finished instead
// (its backups and copies go).
void UndoJournalRecords(const Vector<JournalRecord>& records, UndoActions& actions);

#endif
