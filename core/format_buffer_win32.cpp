// core/format_buffer_win32.cpp: FormatToBuffer on msvcrt's _vsnprintf, so the stub does not carry
// mingw's own C99 printf.
#include "core/format_buffer.h"

#include <stddef.h>

// msvcrt's own entry; it returns -1 and writes no terminator when the result does not fit.
extern "C" __declspec(dllimport) int __cdecl _vsnprintf(char* buffer, size_t count,
                                                        const char* format, va_list args);

int32_t FormatToBuffer(char* buffer, int32_t size, const char* format, va_list args) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  if (!format || !format[0]) return 0;
  int written = _vsnprintf(buffer, static_cast<size_t>(size), format, args);
  if (written < 0 || written >= size) {
    buffer[size - 1] = 0;
    written = 0;
    while (buffer[written]) ++written;
  }
  return written;
}
