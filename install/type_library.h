// install/type_library.h: registering and unregistering a type library file with the system, through
// the entry points of "oleaut32.dll" looked up at run time (Win32 only).
//
// Both return false when the library or an entry point is missing, the path does not fit 260
// UTF-16 characters, or a step fails; the system's last error then holds the failing step's code.
#ifndef INSTALL_TYPE_LIBRARY_H
#define INSTALL_TYPE_LIBRARY_H

#include "core/string.h"

// Loads the type library at `path` and registers it with that path and no help directory.
bool RegisterTypeLibrary(const String& path);
// Loads the type library at `path` and unregisters it by its identifier, version, locale and
// system kind.
bool UnregisterTypeLibrary(const String& path);

#endif
