// core/short_path.h: the system's short (8.3) form of a path.
#ifndef CORE_SHORT_PATH_H
#define CORE_SHORT_PATH_H

#include "core/string.h"

// The short form of an existing path; the path unchanged when the system cannot give one (for
// example when it does not exist); empty for an empty path.
String ShortPath(const String& path);

#endif
