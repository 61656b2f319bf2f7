// core/restart_rename.h: registering files to be deleted or moved at the next restart, through the
// system's delayed move (NT family) or wininit.ini (9x family).
//
// Every function returns false on failure with the reason in the system's last error.
#ifndef CORE_RESTART_RENAME_H
#define CORE_RESTART_RENAME_H

#include "core/string.h"

// Whether the system's delayed move ("MoveFileExA" of "kernel32.dll", looked up once) exists.
bool HasDelayedMove();
// Registers `source` to be moved over `destination` at the next restart (replacing it), or deleted
// when `destination` is empty, through the system's delayed move. False when it is absent (last
// error: call not implemented) or refuses.
bool DelayedMove(const String& source, const String& destination);
// Whether the Windows directory holds "wininit.exe", which carries out wininit.ini's renames.
bool HasWininitProgram();

// Adds "<left>=<right>" to the "[rename]" section of "wininit.ini" in the Windows directory,
// creating the file when needed. False for a blank side or when the file cannot be read or written.
bool AddRenameEntry(const String& left, const String& right);
// The same on the ini file `iniPath`.
bool AddRenameEntryTo(const String& iniPath, const String& left, const String& right);
// The wininit.ini entry that deletes `path` at restart: "NUL=<short path>".
bool AddRestartDeletionEntry(const String& path);

// Withdraws every move or deletion registered for the next restart whose source is `source`, in
// its long or short form (the short one is only found while the file is still there): from the
// system's delayed moves and from wininit.ini. Nothing is reported.
void CancelRestartMoves(const String& source);

#endif
