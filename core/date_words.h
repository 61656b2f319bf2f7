// core/date_words.h: the date format's word tokens, the day as an ordinal and the year in words.
// Only the formatter entries that know the whole format language reach them (core/date_format.h),
// so a program whose formats hold no word token carries no number words.
#ifndef CORE_DATE_WORDS_H
#define CORE_DATE_WORDS_H

#include "core/date_time.h"
#include "core/string.h"

// Appends the word token `letter` (doubled or single): D '5th', DD 'fifth', Y the last two digits
// of the year in words ('Oh seven' below 10), YY the whole year in words. False when it is not one.
bool AppendDateWords(String& out, const Date& date, char letter, bool doubled);

#endif
