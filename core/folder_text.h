// core/folder_text.h: the text rules of the folder queries, apart from the registry and the shell
// that supply the values.
#ifndef CORE_FOLDER_TEXT_H
#define CORE_FOLDER_TEXT_H

#include "core/string.h"

// A "Shell Folders" value of 4 or more characters loses one trailing '\' ('C:\' keeps its own).
void TrimShellFolderValue(String& value);
// One folder level up: the text up to the last '\', without that '\' ('X:\a\b' -> 'X:\a',
// 'X:\a' -> 'X:'); empty when there is no '\'.
String ParentFolder(const String& path);
// The web server folder above the web root: the root without a trailing '\', one level up.
String WebServerFolderOf(const String& webRoot);
// The boot drive's letter from a "BootDir" value: the first character upper-cased when it is an
// ASCII letter followed by ':', else 'C'.
char BootDriveLetterOf(const String& bootDir);
// Replaces the first "%SystemRoot%" of `devicePath` (found ignoring case) by `systemRoot` when that
// is not empty; returns whether it replaced. Later occurrences stay as they are.
bool ReplaceFirstSystemRoot(String& devicePath, const String& systemRoot);

// The variable that ReplaceFirstSystemRoot replaces.
extern const char kSystemRootVariable[];   // "%SystemRoot%"

#endif
