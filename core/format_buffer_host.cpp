// core/format_buffer_host.cpp: FormatToBuffer on the host's C99 vsnprintf.
#include "core/format_buffer.h"

#include <stdio.h>

// Formats through vsnprintf; a null or empty format and a failed call leave an empty text.
int32_t FormatToBuffer(char* buffer, int32_t size, const char* format, va_list args) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  if (!format || !format[0]) return 0;
  int written = vsnprintf(buffer, static_cast<size_t>(size), format, args);
  if (written < 0) {
    buffer[0] = 0;
    return 0;
  }
  // vsnprintf returns the full length needed: 12 characters into size 8 give 7.
  return written >= size ? size - 1 : written;
}
