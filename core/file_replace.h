// core/file_replace.h: replacing an existing file by a complete new one in the same directory, so
// that the old file is either replaced whole or left exactly as it was.
#ifndef CORE_FILE_REPLACE_H
#define CORE_FILE_REPLACE_H

#include "core/string.h"

// Moves `source` over the existing `destination` (same volume): in one step through the system's
// "MoveFileExA" (looked up once), else (9x family) by renaming the destination aside, moving the
// source in and deleting the old file, renaming it back when the move fails. A read-only or held
// destination is refused. False with the reason in the last error; `destination` is then unchanged
// and `source` still exists.
bool ReplaceFileWith(const String& source, const String& destination);

// The rename form of ReplaceFileWith, used where the system has no one-step replacement.
bool ReplaceByRenames(const String& source, const String& destination);

#endif
