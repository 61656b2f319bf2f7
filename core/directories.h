// core/directories.h: the current directory, and testing, creating and removing directories.
#ifndef CORE_DIRECTORIES_H
#define CORE_DIRECTORIES_H

#include "core/string.h"

// <windows.h> maps RemoveDirectory to RemoveDirectoryA: a file that uses both must include
// <windows.h> before this header (or undefine the macro after it).
#ifdef RemoveDirectory
#undef RemoveDirectory
#endif

// The process's current directory; empty when the system fails.
String CurrentDirectory();
// Whether the process can make `path` its current directory (the previous one is restored at once);
// false for a blank path.
bool DirectoryExists(const String& path);
// Creates `path` and its missing parents (never a drive root). True when it exists afterwards;
// false for a blank path or when a level cannot be created.
bool CreateDirectoryTree(const String& path);
// The watcher that CreateDirectoryTree tells of each directory just before it creates it (null:
// none), top level first; the installation run's journal records them (install/run_journal.h).
void SetDirectoryCreationWatch(void (*watch)(const String& directory));
// Removes the empty directory `path` (one final '\' dropped). Paths of 3 characters or less, drive
// roots, are never removed: false.
bool RemoveDirectory(const String& path);

#endif
