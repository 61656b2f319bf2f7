// builder/inspect.h: `xarbuild inspect`: prints what an installer holds (its archive header, its
// settings by name, its message tables and its file table, and its volumes), read with the stub's
// own reader code.
#ifndef BUILDER_INSPECT_H
#define BUILDER_INSPECT_H

#include <stdio.h>

#include <string>

#include "builder/installer_reader.h"

// Prints everything `read` holds to `out`, as far as the reading got.
void PrintInstaller(const InstallerReadBack& read, FILE* out);

// Reads the installer at `path` with its volumes beside it and prints it; a fault found on the way
// is printed last ("fault: ..."). Returns true when the installer passed every check.
bool InspectInstaller(const std::string& path, FILE* out);

// `text` in double quotes, with control characters and bytes above 126 escaped (\r, \n, \t, \xNN)
// and quotes and backslashes doubled as in C.
std::string QuotedText(const char* text, size_t length);

#endif
