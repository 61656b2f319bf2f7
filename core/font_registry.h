// core/font_registry.h: the system's font registrations, values below its fonts key.
#ifndef CORE_FONT_REGISTRY_H
#define CORE_FONT_REGISTRY_H

#include "core/string.h"

// "Software\Microsoft\Windows NT\CurrentVersion\Fonts" on the NT family, else the same below
// "Software\Microsoft\Windows".
const char* FontsKeyPath();
// Registers `file` as the font `face` (a REG_SZ value); false when the key cannot be opened or the
// value not written.
bool AddFontValue(const char* face, const char* file);
// Removes the font value `face`; false when the fonts key cannot be opened or the value cannot be
// deleted (a missing value included).
bool RemoveFontValue(const char* face);

#endif
