// archive/settings_records.h: the records that the settings block lists: file deletions, file
// associations, shortcuts and extra uninstall values (layouts in archive/settings_format.h).
#ifndef ARCHIVE_SETTINGS_RECORDS_H
#define ARCHIVE_SETTINGS_RECORDS_H

#include <stdint.h>

#include "core/string.h"

// Files removed before the new files are placed.
struct FileDeletion {
  String FileSpec;        // lines of ';'-separated patterns, may hold directory variables
  uint8_t Condition = 0;  // 1 date equal, 2 older, 3 newer, 4 size equal, 5 at least, 6 at most
  String ConditionValue;  // a date for 1-3, a number for 4-6
  uint32_t DeletionFlags = 0;
};
const uint32_t kDeleteAtRestart = 0x2;  // DeletionFlags: delete at the next restart if not now

// A file type to register with the shell.
struct FileAssociation {
  uint32_t flags = 0;  // kDefaultVerb
  String extension;    // never empty in the settings' list
  String className;
  String description;
  String verb;
  String verbText;
  String command;
  String language;  // empty, or the one installer language the record applies to
  String icon;
};
const uint32_t kDefaultVerb = 0x1;

// A shortcut to make: the settings' extra shortcuts, then those of the archive's files, then the
// uninstaller's.
struct ShortcutRecord {
  uint8_t OnDesktop = 0;
  uint8_t InStartMenu = 0;
  uint8_t InStartup = 0;
  uint8_t Permanent = 0;      // not recorded for removal
  bool ExpandTarget = false;  // path variables are expanded in Target (the settings' records)
  String Target;
  String Name;  // without extension; may hold a relative subpath
  String Icon;  // empty: the target
  String Arguments;
  String WorkingDir;
};

// One more value for the product's uninstall key.
struct UninstallData {
  String name;       // empty: the key's default value
  uint8_t kind = 0;  // kUninstallValueExpandable, kUninstallValueNumber, others text
  String value;      // directory variables are expanded when it is written
};

#endif
