// uninstall/uninstaller.h: removes a registered product by its uninstall key name.
#ifndef UNINSTALL_UNINSTALLER_H
#define UNINSTALL_UNINSTALLER_H

#include <stdint.h>

#include "core/string.h"

// Removes the product registered under `name`. True when everything was removed; false when the
// product is not registered, the user declined or a step failed.
bool Uninstall(const String& name);

// Starts the batch that deletes the uninstaller's own file and its emptied directories after the
// process has ended. 0 when it was started, 1 when the batch file could not be written, 2 when the
// command interpreter could not be started.
int32_t ScheduleSelfDelete();

#endif
