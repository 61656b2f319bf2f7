// archive/message_format.cpp: checking and filling the message texts that take values.
#include "archive/message_format.h"

#include <stdarg.h>
#include <string.h>

#include "archive/messages.h"
#include "archive/status_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past the flags, the width and the precision of the conversion that begins after a '%'.
const char* SkipModifiers(const char* at) {
  while (*at != 0 && strchr("-+ #0", *at) != nullptr) ++at;
  while (IsDigit(*at)) ++at;
  if (*at == '.') ++at;
  while (IsDigit(*at)) ++at;
  return at;
}

}  // namespace

bool HasConversions(const char* format, const char* letters) {
  if (!format || !letters) return false;
  const char* expected = letters;
  for (const char* at = format; *at; ++at) {
    if (*at != '%') continue;
    ++at;
    if (*at == '%') continue;
    at = SkipModifiers(at);
    if (*expected == 0 || *at != *expected) return false;
    ++expected;
  }
  return *expected == 0;
}

String MessageWith(int32_t number, const char* letters, ...) {
  String text = MessageText(number);
  if (!HasConversions(text.Text(), letters)) return StatusText(text.Text());
  String shown;
  va_list args;
  va_start(args, letters);
  shown.FormatList(text.Text(), args);
  va_end(args);
  return shown;
}
