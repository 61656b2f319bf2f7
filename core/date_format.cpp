// core/date_format.cpp: the date and time format language.
#include "core/date_format.h"

#include "core/date_words.h"

namespace {

// The appender of the word tokens, or null for a format that holds none.
typedef bool (*WordTokens)(String& out, const Date& date, char letter, bool doubled);

// The full name or its first three letters; empty for a number outside the table.
void AppendName(String& out, const char* const* names, int32_t count, int32_t number, bool full) {
  // Names count from 1, so month 0 prints nothing here, while the numeric tokens print the 0.
  if (number < 1 || number > count) return;
  if (full) {
    out.Append(names[number - 1]);
    return;
  }
  out.Append(names[number - 1], 3);
}

void AppendNumber(String& out, int32_t value, bool twoDigits) {
  out.AppendFormat(twoDigits ? "%02d" : "%d", static_cast<int>(value));
}

// Appends the date token `letter` (doubled or single); false when it is not one.
bool AppendDateToken(String& out, const Date& date, char letter, bool doubled, bool withQuarter) {
  switch (letter) {
    case 'd': AppendNumber(out, date.day, doubled); return true;
    case 'm': AppendNumber(out, date.month, doubled); return true;
    case 'w': AppendNumber(out, date.weekday, doubled); return true;
    case 'M': AppendName(out, kMonthNames, 12, date.month, doubled); return true;
    case 'W': AppendName(out, kWeekdayNames, 7, date.weekday, doubled); return true;
    case 'y':
      if (doubled) {
        out.AppendFormat("%04d", static_cast<int>(date.year));
      } else {
        int32_t twoDigits = date.year % 100;
        AppendNumber(out, twoDigits < 0 ? -twoDigits : twoDigits, true);
      }
      return true;
    case 'Q':
      if (!withQuarter || doubled) return false;
      out.AppendFormat("Q%d", static_cast<int>((date.month + 2) / 3));
      return true;
    default: return false;
  }
}

void AppendZoneOffset(String& out) {
  int32_t offset = ZoneOffset();
  // The sign is taken before the split: -90 minutes prints as '-0130', whereas dividing the
  // negative value would put a minus into both parts.
  char sign = offset < 0 ? '-' : '+';
  if (offset < 0) offset = -offset;
  out.AppendFormat("%c%02d%02d", sign, static_cast<int>(offset / 60), static_cast<int>(offset % 60));
}

// Appends the time token `letter` (doubled or single, except 'b'); false when it is not one.
bool AppendTimeToken(String& out, const DateTime& moment, char letter, bool doubled) {
  switch (letter) {
    case 'H': AppendNumber(out, moment.hour, doubled); return true;
    case 'h': {
      // Hours 0 and 12 both leave 0 and are shown as 12; hour 15 is shown as 3.
      int32_t hour = moment.hour % 12;
      AppendNumber(out, hour == 0 ? 12 : hour, doubled);
      return true;
    }
    case 'i': AppendNumber(out, moment.minute, doubled); return true;
    case 's': AppendNumber(out, moment.second, doubled); return true;
    case 'b':
      if (doubled) return false;
      AppendZoneOffset(out);
      return true;
    default: return false;
  }
}

// Appends the token that begins at `at`; returns the number of format characters it took, 0 when
// `at` holds no token.
int32_t AppendToken(String& out, const DateTime& moment, const char* at, bool withTime,
                    WordTokens words) {
  char letter = at[0];
  bool before = letter == 'a' || letter == 'A';
  if (withTime && before && at[1] == (letter == 'a' ? 'p' : 'P')) {
    bool morning = moment.hour < 12;
    if (letter == 'a') out += morning ? "a" : "p";
    if (letter == 'A') out += morning ? "a.m." : "p.m.";
    return 2;
  }
  // Q and b have no doubled form: a second letter is a token of its own.
  bool doubled = at[1] == letter && letter != 'Q' && letter != 'b';
  bool token = AppendDateToken(out, moment, letter, doubled, !withTime) ||
               (words && words(out, moment, letter, doubled)) ||
               (withTime && AppendTimeToken(out, moment, letter, doubled));
  if (!token) return 0;
  return doubled ? 2 : 1;
}

String FormatWith(const DateTime& moment, const char* format, bool withTime, WordTokens words) {
  String out;
  for (const char* at = format; *at;) {
    int32_t taken = AppendToken(out, moment, at, withTime, words);
    if (taken == 0) out += *at;
    at += taken == 0 ? 1 : taken;
  }
  return out;
}

}  // namespace

const char kDefaultDateTimeFormat[] = "m/d/y h:ii:ssap";

String Format(const DateTime& moment, const char* format) {
  const char* used = format && *format ? format : kDefaultDateTimeFormat;
  return FormatWith(moment, used, true, AppendDateWords);
}

String FormatWithoutWords(const DateTime& moment, const char* format) {
  return FormatWith(moment, format, true, nullptr);
}

String FormatDate(const Date& date, const char* format) {
  DateTime moment;
  static_cast<Date&>(moment) = date;
  return FormatWith(moment, format && *format ? format : "m/d/y", false, AppendDateWords);
}
