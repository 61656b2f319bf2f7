// install/com_server.h: calling a COM server's own registration or unregistration entry, for the
// installation run, its undo and the uninstaller alike (Win32 only).
#ifndef INSTALL_COM_SERVER_H
#define INSTALL_COM_SERVER_H

#include "core/string.h"

extern const char kRegisterEntry[];    // "DllRegisterServer"
extern const char kUnregisterEntry[];  // "DllUnregisterServer"

enum ServerCall {
  kServerNotLoaded,  // the file could not be loaded as a library
  kServerNoEntry,    // it has no such entry
  kServerCalled      // the entry ran (its answer is not examined)
};

// Loads the library `path`, calls its entry `entry` (no arguments) and lets it go.
ServerCall CallServerEntry(const String& path, const char* entry);

#endif
