// install/shared_files.h: this installation's shared files: the shared list with its markers, the
// COM-server and type-library lists, the shared-files text kept for the uninstaller, and the
// system-wide reference counts below "...\CurrentVersion\SharedDLLs".
#ifndef INSTALL_SHARED_FILES_H
#define INSTALL_SHARED_FILES_H

#include <stdint.h>

#include "archive/file_entry_reader.h"
#include "core/string.h"
#include "core/vector.h"

// Markers after a shared-list entry's path.
const char kKeepSharedMarker = ' ';        // kind 6, or a permanent file: never removed
const char kComServerMarker = '^';         // kind 7
const char kTypeLibraryMarker = '\xA9';    // kind 8

// The lists of the file loop, in file-table order; emptied before the loop.
extern Vector<String> SharedList;        // destination and marker, for kinds 1, 6, 7 and 8
extern Vector<String> ComServerList;     // kind 7 destinations, registered after the loop
extern Vector<String> TypeLibraryList;   // kind 8 destinations

// The uninstall value "SharedFiles": shared-list entries in double quotes, separated by ';'.
// UpdateSharedCounts starts it from the previous installation's text.
extern String SharedFilesText;

extern const char kSharedCountsKey[];  // "Microsoft\Windows\CurrentVersion\SharedDLLs"
extern const char kSharedCountsError[];

// Empties the three lists.
void ClearSharedLists();
// Adds `entry`'s destination to the lists its kind belongs to (nothing for other kinds), whether
// or not the file is placed afterwards.
void AddSharedEntry(const FileEntry& entry, const String& destination);

// The path of a shared item: one trailing '^', then one trailing ' ', then one trailing 0xA9
// removed.
String SharedItemPath(const String& item);
// Moves the leading double-quoted item out of `text` and drops one ';' after it; an empty result
// when `text` does not begin with a double quote (text unchanged) or the item is empty.
String PopSharedItem(String& text);
// Appends `entry` in double quotes to `text`, after a ';' unless the text is empty.
void AppendSharedItem(String& text, const String& entry);

// With a reinstall, releases the previous installation's references (one less each, the value
// deleted at 1 or less), then adds one reference per shared-list entry and appends it to
// SharedFilesText. A key that cannot be opened or created appends kSharedCountsError to
// ErrorReport and changes no count. Win32 only.
void UpdateSharedCounts();

#endif
