// uninstall/uninstaller.h: removes a registered product by its uninstall key name, and the
// uninstaller's own file afterwards.
#ifndef UNINSTALL_UNINSTALLER_H
#define UNINSTALL_UNINSTALLER_H

#include <stdint.h>

#include "core/string.h"

// What the run learnt from the uninstall key that the self-delete batch needs.
struct UninstallState {
  String UninstallSubdir;  // "UninstallSubdir"
  String UninstallDir;     // InstallDir joined with it
};

extern UninstallState Uninstallation;

// Removes the product registered under `name`, undoing the installation in its fixed order. True
// when everything was removed (the uninstall key is then gone); false when the product is not
// registered, its information is unusable, or an item could not be removed (the key and
// Uninstall.DAT then keep what is left, so a later run retries it). A declined confirmation ends
// the process. Win32 only.
bool Uninstall(const String& name);

// Starts the batch that deletes the uninstaller's own file and its emptied directories after the
// process has ended, from a new private folder under the temporary directory. 0 when it was
// started, 1 when the batch file could not be written, 2 when the command interpreter could not be
// started. Win32 only.
int32_t ScheduleSelfDelete();

#endif
