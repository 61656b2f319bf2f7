// core/private_directory.h: a directory that only the system and the Administrators group may
// open, for what a process with the Administrators' rights keeps to itself (Win32 only).
#ifndef CORE_PRIVATE_DIRECTORY_H
#define CORE_PRIVATE_DIRECTORY_H

#include "core/string.h"

// Creates `path` with an access list of two entries: full access for the system and for the
// Administrators group (nothing from the folder above). False when it cannot be made, or is there
// already (then GetLastError is ERROR_ALREADY_EXISTS). Without the security functions (the 9x
// family) it is made as any directory.
bool CreatePrivateDirectory(const String& path);

// Whether `path` is a directory itself, not a link to another (a junction or symbolic link).
bool PlainDirectory(const String& path);

#endif
