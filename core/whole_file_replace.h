// core/whole_file_replace.h: rewriting a whole file so that a failed write never damages it: the
// new content goes to a temporary file in the same folder, which replaces the old file only once
// it is complete.
#ifndef CORE_WHOLE_FILE_REPLACE_H
#define CORE_WHOLE_FILE_REPLACE_H

#include "core/string.h"

// Makes `path` hold exactly `content`, creating it when missing. False, with the reason in the
// system's last error, when the temporary file cannot be made or written or cannot take the old
// file's place; the old file (or its absence) is then unchanged and no temporary file is left.
bool ReplaceWholeFile(const String& path, const String& content);

#endif
