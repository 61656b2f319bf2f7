// core/date_format.h: dates and times as text by a small format language.
//
// The format is read from left to right; a letter followed by the same letter (or 'a' by 'p', 'A' by
// 'P') is one token, every other character is copied:
//   d dd     day / at least two digits          m mm   month number / at least two digits
//   w ww     weekday number (1 Sunday)          y yy   last two digits of the year / at least four
//   M MM     'Mar' / 'March'                    W WW   'Tue' / 'Tuesday'
//   D DD     '5th' / 'fifth'                    Y YY   the year in words: two digits ('Oh seven'
//                                                       below 10) / all of it
//   H HH     hour 0-23 / two digits             h hh   hour on the 12-hour clock / two digits
//   i ii     minute / two digits                s ss   second / two digits
//   ap       'a' or 'p'                         AP     'a.m.' or 'p.m.'
//   b        the zone offset, '+0100'           Q      'Q' and the quarter 1-4 (FormatDate only)
// A name or digit for a missing date or time comes out as the field holds it; nothing fails.
#ifndef CORE_DATE_FORMAT_H
#define CORE_DATE_FORMAT_H

#include "core/date_time.h"
#include "core/string.h"

extern const char kDefaultDateTimeFormat[];  // "m/d/y h:ii:ssap"

// The date and time by `format`; a null or empty format is kDefaultDateTimeFormat.
String Format(const DateTime& moment, const char* format);

// Format for a format that holds no word token (D DD Y YY, whose letters it copies): the program's
// own constant formats, so that a program formatting only those carries no number words.
String FormatWithoutWords(const DateTime& moment, const char* format);

// The date by `format`, which knows only the date tokens (the time letters are copied); a null or
// empty format is "m/d/y".
String FormatDate(const Date& date, const char* format);

#endif
