// install/path_update.h: the installation directory on the PATH variable.
#ifndef INSTALL_PATH_UPDATE_H
#define INSTALL_PATH_UPDATE_H

#include "core/string.h"

// Adds (`add`) or removes the installation directory on the PATH. Returns empty on success, else
// the text a user needs to make the change by hand.
String UpdatePath(bool add);

#endif
