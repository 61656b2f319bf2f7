// archive/status_text.cpp: doubled percent signs become one; everything else stays as written.
#include "archive/status_text.h"

String StatusText(const char* text) {
  String shown;
  if (text == nullptr) return shown;
  for (const char* c = text; *c != 0; ++c) {
    shown.Append(*c);
    if (c[0] == '%' && c[1] == '%') ++c;
  }
  return shown;
}
