// core/system_error_win32.cpp: SystemErrorText through FormatMessageA.
#include "core/system_error.h"

#include <windows.h>

// Windows allocates the message buffer; its text is copied into a String before the buffer is
// freed.
String SystemErrorText(uint32_t code) {
  if (code == 0) return String();
  char* buffer = nullptr;
  // Inserts stay unexpanded because no arguments are passed for placeholders such as %1.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, LANG_USER_DEFAULT, reinterpret_cast<char*>(&buffer),
                                0, nullptr);
  String text;
  // Still null if the lookup failed, which leaves the result empty.
  if (buffer) {
    text.Assign(buffer, static_cast<int32_t>(length));
    LocalFree(buffer);
  }
  return text;
}

String LastErrorText() { return SystemErrorText(GetLastError()); }
