// core/file_removal.h: deleting files (now, at the next restart, or to the recycle bin) and whole
// directory trees.
//
// Every function returns false on failure with the reason in the system's last error.
#ifndef CORE_FILE_REMOVAL_H
#define CORE_FILE_REMOVAL_H

#include <stdint.h>

#include "core/string.h"

// Flags of RemoveFile.
const uint32_t kRemoveKeepReadOnly = 0x1;    // otherwise the read-only attribute is cleared first
const uint32_t kRemoveAtRestart = 0x2;
const uint32_t kRemoveLaterOnFailure = 0x10; // a failed deletion falls back to kRemoveAtRestart
const uint32_t kRemoveToRecycleBin = 0x80;

// Deletes `path` now, or registers it for deletion at the next restart (the system's delayed move
// on the NT family, else wininit.ini), or sends it to the recycle bin, as `flags` ask. False for an
// empty path.
bool RemoveFile(const String& path, uint32_t flags);
// Removes `directory` with its files (RemoveFile with `flags`) and subdirectories; a linked
// directory inside goes as a link only. Refuses (false, access denied, nothing touched) what
// IsProtectedTree (core/protected_folders.h) protects: roots, relative paths, the system's named
// folders and every folder above one. Otherwise goes on past failures and returns false when
// anything stayed, with the last failure's code as the last error.
bool RemoveTree(const String& directory, uint32_t flags);

#endif
