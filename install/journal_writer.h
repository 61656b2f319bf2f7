// install/journal_writer.h: the installation run's journal on disk (install/run_journal.h), from
// the run's first change to its end. Every call but BeginJournal does nothing while no journal is
// open, so the run behaves exactly as without the archive's rollback bit. Win32 only.
//
// A record reaches the system (WriteFile) before the change it announces, so a killed process
// leaves every announced change on record. A new file's record comes right after the file was
// made, empty, where none was: a kill in between leaves an empty file, never takes one that was
// there, and a replaced file needs no record of a new one. Neither a replacement's record nor its
// staging folder's is flushed to the disk. The records of directories, restart entries, fonts,
// registry values and keys, registrations, copies, attribute bits and access lists, and the
// commit, are also flushed to the disk at once.
#ifndef INSTALL_JOURNAL_WRITER_H
#define INSTALL_JOURNAL_WRITER_H

#include "core/string.h"

// The journal folder of the product `key` (install/run_journal.h): in the Windows directory for a
// process with the Administrators' rights, else in the temporary directory.
String JournalFolder(const String& key);

// Opens a new journal for the product `key` and starts watching directory creation and the
// registry changes made through RegistryKey (core/registry_key.h). False, and no
// journal, when the folder or the file cannot be made or a journal is already there (another run of
// the product holds it): the run goes on without one.
bool BeginJournal(const String& key);
bool JournalIsOpen();

// A directory the run created before the journal was opened (it goes whole).
void JournalCreatedDirectory(const String& directory);
// A file was created at `path` where none was (before anything is written into it), or is about
// to be (a temporary). Not recorded inside a directory the run created, which goes whole.
void JournalNewFile(const String& path);
// Before `path`, which exists, is replaced: the backup and temporary names (beside it) that the
// replacement must use, recorded. False (nothing recorded) without a journal or when a file of
// such a name is there already: then the replacement keeps no backup.
bool JournalReplacement(const String& path, String& backup, String& temporary);
// JournalReplacement for a replacement whose `temporary` the caller has just created where the
// name was free (so the undo's removal of it takes nothing of another's): only the backup's name
// is checked. The backup's name comes back in `backup`.
bool JournalMadeReplacement(const String& path, const String& temporary, String& backup);
// Before `path`, which exists, is replaced through the staging folder (install/replacement_staging.h):
// the old file is to be kept as `backup`, the new content written as `temporary`. A file the run
// replaces twice gets two backups: the undo puts the later back first.
void JournalStagedReplacement(const String& path, const String& backup, const String& temporary);
// Before the staging folder `folder` is made (it goes whole at the commit and in the undo).
void JournalStagingFolder(const String& folder);
// Before `path` is written whole by other means than the file loop's writer (a link, the removal
// data, a saved page): an existing file is renamed to its backup name (in the staging folder, else
// beside it) first (the writer then makes a new one), a missing one is recorded as new.
void JournalRewrite(const String& path);
// After JournalNewFile, `path` turned out to be there already: the undo leaves it (or puts its
// backup back). After JournalStagingFolder, the folder could not be made: the undo leaves it.
void JournalExistingFile(const String& path);
// Before `temporary` is registered to replace `path` at the next restart.
void JournalStaged(const String& temporary, const String& path);
// Before the font resource `file` is added (its registry value is watched like every other).
void JournalFontResource(const String& file);

// Before the registration entry of the COM server `path` is called (kJournalServer) or the type
// library `path` is registered (kJournalTypeLibrary): the undo unregisters it.
void JournalRegistration(char kind, const String& path);
// Before `path` is changed in place (written over, or edited as an ini file): an existing file is
// copied into the journal folder first, which the undo writes back over it; a missing one is
// recorded as new. A copy is the only way here: where the file stays in place, nothing can keep
// its old bytes but another file. The attempts at one file make one copy (the first, of the file
// before the run). False when the copy could not be made (nothing recorded).
bool JournalInPlaceChange(const String& path);
// Before the attribute bits of the existing file or folder `path` change.
void JournalAttributes(const String& path);
// Before the access list of the existing folder `directory` changes. Nothing is recorded where
// the system shows no access list (the 9x family, a file system without them).
void JournalAccess(const String& directory);

// The run is complete: the commit record, then the backups (the staging folders with them), the
// journal and its folder go.
void CommitJournal();
// Closes the journal for the undo (install/rollback.h), which reads it back; its path.
String CloseJournalForUndo();

#endif
