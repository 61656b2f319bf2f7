// core/shell_open.h: opening files and documents through the shell.
#ifndef CORE_SHELL_OPEN_H
#define CORE_SHELL_OPEN_H

#include "core/string.h"

// Asks the shell to open `file` with `verb` (empty: the default), `parameters` and the working
// `directory` (empty: none), shown normally. True when the shell reports success; false otherwise,
// and for an empty file (last error: invalid parameter).
bool ShellOpen(const String& file, const String& parameters, const String& directory,
               const String& verb);
// ShellOpen with no parameters, the default verb and the program's own directory.
bool OpenDocument(const String& path);

#endif
