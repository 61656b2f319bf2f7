// core/rename_section.h: the text of wininit.ini's "[rename]" section, through which the 9x family
// deletes and replaces files at the next restart.
#ifndef CORE_RENAME_SECTION_H
#define CORE_RENAME_SECTION_H

#include "core/string.h"

// Adds the line "<left>=<right>" to the "[rename]" section of `text` (found ignoring case):
// directly after the section header, ahead of its existing lines; without the section, appends the
// header and the line at the end (after "\r\n" unless the text ends with CR or LF). No line end
// follows an appended line.
void InsertRenameEntry(String& text, const String& left, const String& right);

// Removes every line of the "[rename]" section of `text` whose right side (after the first '=') is
// one of `rights` (ignoring case), with its line end, and then the section's header when no entry
// is left in it. True when a line went.
bool RemoveRenameEntries(String& text, const String* rights, int32_t count);

#endif
