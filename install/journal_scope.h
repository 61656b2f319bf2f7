// install/journal_scope.h: which records of a journal read back from the disk may be carried out.
// A journal found after a power loss may hold a torn or garbled line, and one found at the next
// start may not be the run's own: the undo acts only on sound records, each of which names no more
// than the change a run of ours could have made and announced that way.
//
// A sound record has exactly its kind's fields. Its file paths are whole Windows paths below a
// root ("X:\..." or "\\server\share\..."): no relative, blank or device path, no "." or ".." or
// empty name, no name that Windows would hold under another name (a final dot or space) or cannot
// hold at all, shorter than the system's limit. A created directory is not the journal's folder or
// one holding it; a backup and a temporary lie in their file's folder (or below it) and are not the
// file; a restart's temporary lies beside its file or in the temporary folder; a kept copy lies in
// the journal folder; a registry key is below one of the known roots; numbers are decimal within
// 32 bits; data is whole hex. The commit is the last record: nothing that follows it was written
// by a run.
#ifndef INSTALL_JOURNAL_SCOPE_H
#define INSTALL_JOURNAL_SCOPE_H

#include <stdint.h>

#include "core/string.h"
#include "core/vector.h"
#include "install/run_journal.h"

// Whether `path` is a whole Windows path that names one file or folder below a root as written.
bool SoundJournalPath(const String& path);
// Whether `key` is "HKLM", "HKCU", "HKCR" or "HKU", a backslash and a path of non-empty names.
bool SoundRegistryPath(const String& key);
// Whether `text` is a decimal number of at most 32 bits, into `value`.
bool JournalNumber(const String& text, uint32_t& value);

// Where a journal was found, and the temporary folder of the process that reads it.
struct JournalScope {
  String folder;           // the journal's folder
  String temporaryFolder;  // without a final backslash
};

// Whether the record may be carried out from the journal of `scope`.
bool SoundJournalRecord(const JournalRecord& record, const JournalScope& scope);

// The sound records of `records`, in order, up to the commit; `dropped` counts the others.
Vector<JournalRecord> SoundJournalRecords(const Vector<JournalRecord>& records,
                                          const JournalScope& scope, int32_t& dropped);

#endif
