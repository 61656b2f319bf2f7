// core/file_move.h: moving a file over another, now or at the next restart.
#ifndef CORE_FILE_MOVE_H
#define CORE_FILE_MOVE_H

#include <stdint.h>

#include "core/string.h"

// Flags of MoveOrReplace.
const uint32_t kMoveReplaceOnly = 0x1;       // the destination must exist; it is deleted first
const uint32_t kMoveNeverOverwrite = 0x2;    // fail when the destination exists
const uint32_t kMoveCreateDirectory = 0x4;   // create the destination's directory first
const uint32_t kMoveAtRestart = 0x8;
const uint32_t kMoveRefuseReadOnly = 0x40;   // fail (access denied) on a read-only destination

// Moves `source` to `destination` per `flags`; without kMoveReplaceOnly and kMoveNeverOverwrite an
// existing destination is deleted first. Identical paths succeed without doing anything. False
// (reason in the system's last error) for blank paths, a missing source or a refused step.
bool MoveOrReplace(const String& source, const String& destination, uint32_t flags);

// Registers `source` to be moved over `destination` at the next restart: the system's delayed move
// on the NT family, wininit.ini where that is missing or refused and wininit.exe exists. Unlike
// MoveOrReplace, the destination stays as it is until then. False with the last error on failure.
bool MoveAtRestart(const String& source, const String& destination);

#endif
