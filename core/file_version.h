// core/file_version.h: the version texts of program files and their order, behind the installer's
// rule for replacing a file only by a newer version.
#ifndef CORE_FILE_VERSION_H
#define CORE_FILE_VERSION_H

#include <stdint.h>

#include "core/string.h"

// The "FileVersion" text of the file's version resource, tidied as TidyVersionText does. Empty when
// the file has no version resource, it cannot be read, or it holds no such text. Win32 only.
String GetFileVersionText(const char* path, bool normalise);

// Turns commas into full stops and removes every space, tab, CR and LF. With `normalise`, also
// upper-cases the ASCII letters and pads each component between full stops that is shorter than ten
// characters with zeros on its left to ten ('5, 1, 2600' -> '0000000005.0000000001.0000002600').
void TidyVersionText(String& text, bool normalise);

// Positive when version text `a` is newer than `b`, 0 when they are equal, negative when older. The
// numbers are compared in order, a longer list is newer when the shorter one is its start, and equal
// lists are ordered by their last letter (a letter is newer than none). Null counts as empty.
int CompareVersions(const char* a, const char* b);

#endif
