// core/format_buffer.h: printf-style formatting into a fixed buffer, through the platform's C runtime.
#ifndef CORE_FORMAT_BUFFER_H
#define CORE_FORMAT_BUFFER_H

#include <stdarg.h>
#include <stdint.h>

// Formats into `buffer` of `size` bytes (size > 0) and always writes a terminator. Returns the length
// written; a result that did not fit is cut to size - 1 characters and that length is returned. A
// null or empty format, or a bad size, gives an empty text (or nothing, for a null buffer) and 0.
int32_t FormatToBuffer(char* buffer, int32_t size, const char* format, va_list args);

#endif
