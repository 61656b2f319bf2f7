// install/placement.h: whether a FileEntry is written over what is at its destination: the
// existence modes, then the date rule (shared and font files) or the version and date rules
// (system and versioned files). Each outcome is a line of InstallLogText.
#ifndef INSTALL_PLACEMENT_H
#define INSTALL_PLACEMENT_H

#include "archive/file_entry_reader.h"
#include "core/date_time.h"
#include "core/string.h"

// What is known of the destination when the rules run.
struct ExistingFile {
  bool exists = false;     // it can be opened, or another program holds it
  String versionText;      // its own version text (GetFileVersionText, normalised); empty: none
  bool lastWriteKnown = false;
  FileStamp lastWrite = NoStamp();
};

struct PlacementOutcome {
  bool place = false;
  bool existedBefore = false;       // handed to the writer: a failure may stage the file
  bool recordRemoval = false;       // the destination goes to the removal list as a file line
  const char* logLine = nullptr;    // appended after the destination to InstallLogText; null: none
};

// The log lines, each following the destination.
extern const char kOutOfDateLine[];      // " is out of date and will be replaced.\r\n"
extern const char kUpToDateLine[];       // " is up to date.\r\n"
extern const char kDateNotNewerLine[];   // " was not installed because its date is not newer.\r\n"
extern const char kVersionNotNewerLine[];  // "... because its version is not newer.\r\n"

// Whether the rules look at the destination's version text (kinds 6 to 9 with a version caption).
bool NeedsVersionText(const FileEntry& entry);

// Whether the decision for `entry` depends on its destination at all: not for an install-folder
// or startup file placed whatever is there, whose existing file is simply replaced.
bool DependsOnDestination(const FileEntry& entry);

// The decision for `entry` against `existing`.
PlacementOutcome DecidePlacement(const FileEntry& entry, const ExistingFile& existing);

// Examines `destination` (when the decision depends on it), decides, appends the log line and records the removal entry the outcome
// asks for. Win32 only.
PlacementOutcome PlacementDecision(const FileEntry& entry, const String& destination);

#endif
