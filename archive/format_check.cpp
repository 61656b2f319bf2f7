// archive/format_check.cpp: checks the conversions of a format taken from the archive.
#include "archive/format_check.h"

bool TakesAtMostOneNumber(const char* format) {
  if (!format) return false;
  int numbers = 0;
  for (const char* at = format; *at; ++at) {
    if (*at != '%') continue;
    ++at;
    if (*at == '%') continue;
    if (*at != 'd' || ++numbers > 1) return false;
  }
  return true;
}
