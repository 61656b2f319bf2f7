// install/file_deletions.h: the archive's FileDeletion records, run before the file loop: the
// file specification lines with their patterns, the conditions on date and size, and the deletion
// (now, or at the next restart).
#ifndef INSTALL_FILE_DELETIONS_H
#define INSTALL_FILE_DELETIONS_H

#include <stdint.h>

#include "archive/settings_records.h"
#include "core/date_time.h"
#include "core/string.h"
#include "core/vector.h"

// CorruptArchive code: a date condition whose value is not a valid date.
const int32_t kCodeBadDeletionDate = 65;

// One absolute wildcard pattern of a specification line.
struct DeletionPattern {
  String pattern;
  bool subdirectories = false;  // the files below the pattern's directory match too
};

// The patterns of a file specification text, line after line (white space around a line ignored,
// empty lines skipped). A line ending in " /s" covers subdirectories for all its patterns; one
// pattern ending in " /s" (any case) for itself. The first pattern is made absolute against
// `installDir` (itself made absolute against `currentDirectory` when relative), and the later
// patterns of the line against the directory of the first.
void ParseDeletionSpec(const String& spec, const String& installDir,
                       const String& currentDirectory, Vector<DeletionPattern>& patterns);

enum DeletionVerdict { kDeleteFile, kKeepFile, kBadConditionValue };

// Whether a file last written at `lastWrite` (local) with `size` bytes meets the record's
// condition: 1 to 3 compare dates (and times when the value holds a valid time of day), 4 to 6
// sizes, any other condition always deletes. kBadConditionValue when a date condition's value is
// not a valid date.
DeletionVerdict JudgeDeletion(const FileDeletion& record, const FileStamp& lastWrite,
                              uint64_t size);

// The log and report lines.
extern const char kDeletedLine[];           // "Deleted file: %s\r\n"
extern const char kDeleteFailedLine[];      // "Failed to delete file '%s': %s\r\n"
extern const char kDeleteAtRestartLine[];   // "File '%s' will be deleted after rebooting: %s\r\n"
extern const char kRegisterDeletionFailed[];  // "Failed to register '%s' for deletion: %s\r\n"
extern const char kDeletionSkippedLine[];     // "Deletion '%s' skipped: %s\r\n", with a reason:
extern const char kEmptyVariableReason[];     // a folder variable of the line is empty
extern const char kNotAbsoluteReason[];       // the pattern is not an absolute path

// Runs every record of the settings' FileDeletions in order: expands its variables, finds the
// existing files (duplicates kept once, ignoring case; " /s" does not descend into junctions and
// symbolic links), judges and deletes each, logging the outcomes. A line naming an empty folder
// variable, and a pattern that is not absolute, are skipped and logged; a deletion at restart sets
// ProductFlags bit 14. A bad date ends the process with CorruptArchive(65). Win32 only.
void RunFileDeletions();

#endif
