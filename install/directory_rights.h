// install/directory_rights.h: rights of the Users group on the product's directories.
#ifndef INSTALL_DIRECTORY_RIGHTS_H
#define INSTALL_DIRECTORY_RIGHTS_H

#include "core/string.h"

// Gives the Users group rights on `directory` when ProductFlags bit 50 asks for it; nothing
// otherwise. Its outcome ("OK", or "FAIL code" with the system's code and text) goes to
// InstallLogText. Win32 only.
void GrantDirectoryRights(const String& directory);

#endif
