// install/run_journal.h: the journal of an installation run's changes, as text: one record a line,
// written before the change it announces, so that a run that ends before it is complete (or is
// killed) can be undone in reverse order (install/rollback.h).
//
// A line is a kind letter and its fields, each after a tab, ended by CR LF; paths hold neither.
// The first line is kJournalHeader. A last line without its CR LF (the process died while writing
// it) announces nothing that happened and is ignored.
#ifndef INSTALL_RUN_JOURNAL_H
#define INSTALL_RUN_JOURNAL_H

#include <stdint.h>

#include "core/string.h"
#include "core/vector.h"

extern const char kJournalHeader[];     // "XARU RUN JOURNAL 1"
extern const char kJournalFileName[];   // "journal.txt", in the run's journal folder

enum JournalKind : char {
  kJournalDirectory = 'D',  // path: a directory the run creates (with everything in it)
  kJournalFile = 'F',       // path: a file the run creates where none was
  kJournalExisting = 'E',   // path: a file record's path was there after all and is not the run's
  kJournalReplaced = 'R',   // path, backup, temporary: the old file is renamed to backup, the new
                            //   one written as temporary first, then renamed to path
  kJournalStaged = 'M',     // temporary, path: temporary replaces path at the next restart
  kJournalFont = 'T',       // file: a font resource the run adds (its value is a 'V' record)
  kJournalValue = 'V',      // key, name, previous type, previous data in hex: a registry value
                            //   that the run writes or deletes (type kJournalAbsent: there was none)
  kJournalKey = 'K',        // key: a registry key the run creates (with everything below it)
  kJournalServer = 'S',     // path: a COM server whose registration entry the run calls
  kJournalTypeLibrary = 'L',  // path: a type library the run registers
  kJournalKeptCopy = 'P',   // path, copy: a file the run writes in place; its old content is kept
                            //   as `copy` in the journal folder
  kJournalAttributes = 'B',  // path, previous attribute bits in decimal
  kJournalAccess = 'A',     // path, previous access list (self-relative descriptor in hex) of a
                            //   folder whose rights the run changes
  kJournalCommit = 'C'      // the run is complete: only the backups remain to be deleted
};

// The previous type of a registry value that did not exist.
extern const char kJournalAbsent[];  // "-"

struct JournalRecord {
  char kind = 0;
  String fields[4];
  int32_t count = 0;  // the fields the line held (those past the fourth are not kept)
};

// The line of a record of `kind` with up to four fields (null ends them).
String JournalLine(char kind, const char* first, const char* second = nullptr,
                   const char* third = nullptr, const char* fourth = nullptr);

// The records of a journal's text, in order. False when the text does not begin with the header
// line (not a journal of ours: nothing may be undone from it). Lines of unknown kinds are skipped.
bool ParseJournal(const String& text, Vector<JournalRecord>& records);

// Whether the journal says the run was complete.
bool JournalCommitted(const Vector<JournalRecord>& records);

// The name of the journal folder of the product `key` (the uninstall key, else the product name)
// under the temporary directory: "XARU-RUN-" and the CRC-32C of the key in capitals, in hex.
// Installer and uninstaller of one product find the same folder.
String JournalFolderName(const String& key);

// Whether `path` lies inside the directory `directory` (or is it), without regard to case.
bool PathInside(const String& path, const String& directory);

// Bytes as hex digits, and back (false for an odd length or a character that is not a digit).
String HexOfBytes(const String& bytes);
bool BytesOfHex(const String& hex, String& bytes);

#endif
