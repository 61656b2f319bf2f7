// install/uninstall_data.h: the layout of Uninstall.DAT, the file that tells the uninstaller what
// to remove: the removal list, then "[Strings]" with the messages the uninstaller shows, then
// "[Associations]" with the association record lines (only when there are any).
//
// Plain text, lines ended by CR LF. The writer and the reader below are the two halves of one
// format; the reader never fails: whatever it cannot use it skips.
#ifndef INSTALL_UNINSTALL_DATA_H
#define INSTALL_UNINSTALL_DATA_H

#include <stdint.h>

#include "archive/uninstaller_messages.h"
#include "core/string.h"
#include "core/vector.h"
#include "install/removal_list.h"

extern const char kUninstallDataName[];  // "Uninstall.DAT"

// At most this many lines of the strings and of the association section are read.
const int32_t kUninstallDataSectionLines = 500;
// Message numbers outside 1..kMaxStoredMessage are skipped.
const int32_t kMaxStoredMessage = 1000;

// The file's text: `removalList`, the strings section with `messageText(n)` for each number of
// kUninstallMessageNumbers, and the association section when `associationRecords` is not empty.
String ComposeUninstallData(const String& removalList, String (*messageText)(int32_t),
                            const String& associationRecords);

struct RemovalItem {
  RemovalKind kind = kRemoveFile;
  String path;  // without its marker
};

struct StoredMessage {
  int32_t number = 0;
  String text;  // its lines with their line ends, trailing whitespace removed
};

struct AssociationRecord {
  String extension;
  String className;
  String verb;
};

struct UninstallDataContents {
  Vector<RemovalItem> removals;
  Vector<StoredMessage> messages;  // in file order; a later text of a number replaces an earlier
  Vector<AssociationRecord> associations;
};

// Splits an Uninstall.DAT text into its three parts (appended to `out`).
void ReadUninstallData(const String& text, UninstallDataContents& out);

#endif
