// core/date_words.cpp: the date format's word tokens.
#include "core/date_words.h"

#include "core/number_text.h"

bool AppendDateWords(String& out, const Date& date, char letter, bool doubled) {
  if (letter == 'D') {
    out += doubled ? OrdinalWords(date.day) : OrdinalText(date.day);
    return true;
  }
  if (letter != 'Y') return false;
  if (doubled) {
    out += NumberWords(date.year);
    return true;
  }
  int32_t twoDigits = date.year % 100;
  if (twoDigits < 0) twoDigits = -twoDigits;
  if (twoDigits < 10) out += "Oh ";
  out += NumberWords(twoDigits);
  return true;
}
