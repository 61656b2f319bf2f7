// install/file_loop.h: the file loop: every FileEntry of the stream read, checked, placed by the
// placement rules and written, with its shortcut record, directories, removal entries, progress
// and status line.
#ifndef INSTALL_FILE_LOOP_H
#define INSTALL_FILE_LOOP_H

#include <stdint.h>

#include "archive/file_entry_reader.h"
#include "archive/settings_records.h"
#include "core/string.h"
#include "core/vector.h"
#include "install/file_destination.h"

// The shortcut records that file entries add during the loop, in file order (after the settings'
// ExtraShortcuts, before the uninstaller's).
extern Vector<ShortcutRecord> FileShortcutRecords;

// The progress before entry `index` of `count`: index * 40 / count + 45.
int32_t FileLoopProgress(int32_t index, int32_t count);

// Whether the entry makes a shortcut record: kind 5, or kind 0 asking for a shortcut.
bool MakesShortcutRecord(const FileEntry& entry);
// The entry's shortcut record, targeting `destination`.
ShortcutRecord FileShortcutRecord(const FileEntry& entry, const String& destination);

// Whether what the entry places is recorded for removal: kinds 0, 5 and 9, not permanent. Also with
// the option remove-whole-directory: the uninstaller removes the tree only when the installation
// created the folder, and otherwise removes what the list names.
bool RecordsForRemoval(const FileEntry& entry);

// The status and log line of a placed file: "<FileName> -> <destination>".
String PlacedLine(const String& fileName, const String& destination);

// The report of a directory that could not be created: "%s %s\r\n%s\r\nNot installed: %s\r\n\r\n"
// with message 25, the directory, the system's reason and the destination.
extern const char kDirectoryFailedFormat[];

// The reason given for a file whose destination is not an absolute path (a folder it names is
// empty): such a file is reported, never written.
extern const char kNotAbsoluteDestination[];
// Whether `destination` is refused for that: then its WriteFailureHead with `message` (message
// 31) and that reason is appended to `report`.
bool RefusedDestination(const Destination& destination, const String& message, String& report);

// Walks the stream at PayloadCursor (after LoadFileData) entry by entry, from 45 to 87 percent;
// the bar and the placed files' lines go through the progress window's pace, the last line shown
// at the end.
// A damaged entry ends the process with its CorruptArchive code; a file that cannot be written is
// reported and the loop goes on. Win32 only.
void RunFileLoop();

#endif
