// core/system_directories.h: the Windows directory and the temporary directory of this run, which
// the file layer needs. Declared here and implemented above, by the process record that holds them
// (process/process_state.cpp); both are empty until the system defaults are read.
#ifndef CORE_SYSTEM_DIRECTORIES_H
#define CORE_SYSTEM_DIRECTORIES_H

#include "core/string.h"

// The Windows directory.
const String& SystemWindowsDir();

// The temporary directory, without a trailing backslash.
const String& SystemTempDir();

#endif
