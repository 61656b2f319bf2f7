// core/temp_file.h: unique temporary file names.
#ifndef CORE_TEMP_FILE_H
#define CORE_TEMP_FILE_H

#include "core/string.h"

// The system's unique temporary file name in `directory` (the temporary directory when empty), with
// the prefix "ZPK"; the system creates the empty file, which is the caller's to delete. Empty when
// the system fails.
String TempFileName(const String& directory);

#endif
