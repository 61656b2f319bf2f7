// install/removal_list.h: UninstallList, what the uninstaller removes again: one CR LF line per item,
// a file's full path, "~" and a directory, or "!" and a key below HKEY_CLASSES_ROOT.
//
// Directory and class-key lines are kept once per path (compared upper-cased); file lines are
// never checked for duplicates. The list and its set live for the whole process.
#ifndef INSTALL_REMOVAL_LIST_H
#define INSTALL_REMOVAL_LIST_H

#include "core/string.h"

enum RemovalKind { kRemoveFile, kRemoveDirectory, kRemoveClassKey };

extern String UninstallList;

// Appends the line for `path` of `kind`. Paths shorter than 4 characters are ignored, as are
// directories and class keys already listed. Returns whether a line was appended.
bool AddRemovalEntry(const String& path, RemovalKind kind);
// Empties UninstallList and its set of directory and class-key paths.
void ClearRemovalList();

#endif
