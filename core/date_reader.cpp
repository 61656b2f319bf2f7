// core/date_reader.cpp: reading dates and times from loosely written texts.
#include "core/date_reader.h"

#include <string.h>

#include "core/char_class.h"

namespace {

const char* const kDaySuffixes[4] = {"st", "nd", "rd", "th"};

// Whether `text` begins with the first `n` characters of `name`, ignoring case. Stops at the
// text's terminator, which never equals a character of a name.
bool BeginsWith(const char* text, const char* name, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (ToLowerAscii(text[i]) != ToLowerAscii(name[i])) return false;
  }
  return true;
}

// A position in the text; every element is read after skipping blanks (space, tab, CR, LF).
class TextCursor {
 public:
  explicit TextCursor(const char* text) : at(text) {}

  void SkipBlanks() {
    while (IsWhitespace(*at)) ++at;
  }

  // Takes `ch` when it follows the blanks.
  bool TakeAfterBlanks(char ch) {
    SkipBlanks();
    if (*at != ch) return false;
    ++at;
    return true;
  }

  bool TakeSeparator() {
    SkipBlanks();
    if (*at != '/' && *at != '.' && *at != '-') return false;
    ++at;
    return true;
  }

  bool NextIs(char ch) {
    SkipBlanks();
    return *at == ch;
  }

  // An optional sign and a run of digits (without overflow check); false, nothing taken, without.
  bool ReadNumber(int32_t& value) {
    SkipBlanks();
    const char* digits = at + ((*at == '+' || *at == '-') ? 1 : 0);
    if (!IsDigit(*digits)) return false;
    uint32_t magnitude = 0;
    for (; IsDigit(*digits); ++digits) magnitude = magnitude * 10 + static_cast<uint32_t>(*digits - '0');
    value = static_cast<int32_t>(*at == '-' ? 0u - magnitude : magnitude);
    at = digits;
    return true;
  }

  // The 1-based number of the name at the cursor, matched in full or by its first three letters;
  // 0 when none matches.
  int32_t ReadName(const char* const* names, int32_t count) {
    SkipBlanks();
    for (int32_t i = 0; i < count; ++i) {
      int32_t length = static_cast<int32_t>(strlen(names[i]));
      int32_t taken = BeginsWith(at, names[i], length) ? length : (BeginsWith(at, names[i], 3) ? 3 : 0);
      if (taken == 0) continue;
      at += taken;
      return i + 1;
    }
    return 0;
  }

  void SkipDaySuffix() {
    SkipBlanks();
    for (const char* suffix : kDaySuffixes) {
      if (!BeginsWith(at, suffix, 2)) continue;
      at += 2;
      return;
    }
  }

  const char* at;
};

struct DateFields {
  int32_t month;
  int32_t day;
  int32_t year;
};

// After a month name: the day, an optional suffix and comma, and the year. A year that is missing,
// not positive or followed by a colon means the number after the month was the year.
bool ReadAfterMonthName(TextCursor& cursor, int32_t month, DateFields& fields) {
  fields.month = month;
  if (!cursor.ReadNumber(fields.day) || fields.day == 0) return false;
  cursor.SkipDaySuffix();
  cursor.TakeAfterBlanks(',');
  const char* beforeYear = cursor.at;
  int32_t year = 0;
  if (cursor.ReadNumber(year) && year > 0 && !cursor.NextIs(':')) {
    fields.year = year;
    return true;
  }
  fields.year = fields.day;
  fields.day = 1;
  cursor.at = beforeYear;
  return true;
}

// A number, then a month name and the year ('5 Mar 2007', '5-Mar-2007'), or two or three numbers
// with separators ('3/5/07', '3/2005', '2007-03-05').
bool ReadNumericDate(TextCursor& cursor, bool dayFirst, DateFields& fields) {
  int32_t first = 0;
  if (!cursor.ReadNumber(first) || first == 0) return false;
  bool separated = cursor.TakeSeparator();
  int32_t month = cursor.ReadName(kMonthNames, 12);
  if (month != 0) {
    fields.day = first;
    fields.month = month;
    cursor.TakeSeparator();
    return cursor.ReadNumber(fields.year);
  }
  int32_t second = 0;
  if (!separated || !cursor.ReadNumber(second) || second == 0) return false;
  if (!cursor.TakeSeparator()) {
    fields = {first, 1, second};
    return true;
  }
  int32_t third = 0;
  if (!cursor.ReadNumber(third)) return false;
  if (first > 1000 && third < 32) {
    fields = {second, third, first};
  } else {
    fields = dayFirst ? DateFields{second, first, third} : DateFields{first, second, third};
  }
  return true;
}

bool ReadDate(TextCursor& cursor, bool dayFirst, int32_t currentYear, Date& date) {
  if (cursor.ReadName(kWeekdayNames, 7) != 0) cursor.TakeAfterBlanks(',');
  DateFields fields = {0, 0, 0};
  int32_t month = cursor.ReadName(kMonthNames, 12);
  bool read = month != 0 ? ReadAfterMonthName(cursor, month, fields)
                         : ReadNumericDate(cursor, dayFirst, fields);
  if (!read) return false;
  date.SetDate(fields.month, fields.day, ExpandTwoDigitYear(fields.year, currentYear));
  return true;
}

// After the seconds: an optional 'a' or 'p' with an optional '.', 'm' and '.'.
void ApplyMeridiem(TextCursor& cursor, int32_t& hour) {
  cursor.SkipBlanks();
  char marker = ToLowerAscii(*cursor.at);
  if (marker != 'a' && marker != 'p') return;
  ++cursor.at;
  cursor.TakeAfterBlanks('.');
  if (ToLowerAscii(*cursor.at) == 'm') ++cursor.at;
  cursor.TakeAfterBlanks('.');
  if (marker == 'p' && hour < 12) hour += 12;
  if (marker == 'a' && hour == 12) hour = 0;
}

// "h:mm" or "h:mm:ss"; without seconds only a 'p' directly after the minutes counts.
bool ReadTime(TextCursor& cursor, DateTime& result) {
  int32_t hour = -1;
  int32_t minute = -1;
  int32_t second = 0;
  bool read = cursor.ReadNumber(hour) && cursor.TakeAfterBlanks(':') && cursor.ReadNumber(minute);
  if (read) {
    const char* afterMinutes = cursor.at;
    if (cursor.TakeAfterBlanks(':')) {
      read = cursor.ReadNumber(second);
      if (read) ApplyMeridiem(cursor, hour);
    } else {
      cursor.at = afterMinutes;
      bool afternoon = ToLowerAscii(*cursor.at) == 'p';
      if (afternoon) ++cursor.at;
      if (afternoon && hour < 12) hour += 12;
    }
  }
  result.SetTime(hour, minute, second);
  if (read && result.IsTimeValid()) return true;
  result.ClearTime();
  return false;
}

}  // namespace

bool ParseDateTimeAt(DateTime& result, const char* text, bool dayFirst, int32_t currentYear,
                     int32_t zoneOffset) {
  result = DateTime();
  if (!text) return false;
  TextCursor cursor(text);
  Date date;
  if (ReadDate(cursor, dayFirst, currentYear, date)) {
    static_cast<Date&>(result) = date;
    cursor.TakeAfterBlanks(',');
  } else {
    cursor.at = text;
  }
  if (!ReadTime(cursor, result)) return false;
  int32_t zone = 0;
  cursor.SkipBlanks();
  if ((*cursor.at == '+' || *cursor.at == '-') && cursor.ReadNumber(zone) && zone != 0) {
    result.AddMinutes(zoneOffset - (zone / 100) * 60 - zone % 100);
  }
  return true;
}

bool ParseDateTime(DateTime& result, const char* text, bool dayFirst) {
  return ParseDateTimeAt(result, text, dayFirst, Today().year, ZoneOffset());
}
