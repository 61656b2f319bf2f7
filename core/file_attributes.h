// core/file_attributes.h: reading and changing the file-system attribute bits of a path.
#ifndef CORE_FILE_ATTRIBUTES_H
#define CORE_FILE_ATTRIBUTES_H

#include <stdint.h>

#include "core/string.h"

const uint32_t kAttributeReadOnly = 0x1;

// The attribute bits, -1 for an empty path or when the system cannot read them.
int32_t GetAttributes(const String& path);
// Whether the read-only bit is set (false when the attributes cannot be read).
bool IsReadOnly(const String& path);
// Sets the bits; false for a blank path or when the system refuses.
bool SetAttributes(const String& path, uint32_t bits);
// new = (value AND mask) OR (old AND NOT mask), written only when it differs from old. False for a
// blank path, a path without attributes or when the system refuses.
bool SetAttributeBits(const String& path, uint32_t value, uint32_t mask);
// Sets or clears the read-only bit when it differs; false as for SetAttributeBits.
bool SetReadOnly(const String& path, bool on);
// Clears the `mask` bits when any of them is set; false as for SetAttributeBits.
bool ClearAttributes(const String& path, uint32_t mask);

#endif
