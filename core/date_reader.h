// core/date_reader.h: the tolerant reader of date and time texts ('March 2nd, 2005 1:05pm',
// 'Tue, 5 Mar 2007 10:00:00 +0100', '2007-03-05 13:05').
//
// A date is optional; a time ("h:mm", "h:mm:ss", with a.m./p.m. forms) is required. A zone offset
// after the time ('+0100') turns the given time into local time.
#ifndef CORE_DATE_READER_H
#define CORE_DATE_READER_H

#include <stdint.h>

#include "core/date_time.h"

// Reads `text` into `result`, with the local clock's year and zone. With `dayFirst`, '5/3/2007' is
// 5 March. Returns false when no valid time could be read: `result` then holds the date that was
// read (or none) and no time. A null text gives false and an empty `result`.
bool ParseDateTime(DateTime& result, const char* text, bool dayFirst);

// The same with the current year (for two-digit years) and the zone offset (minutes east of
// universal time) given.
bool ParseDateTimeAt(DateTime& result, const char* text, bool dayFirst, int32_t currentYear,
                     int32_t zoneOffset);

#endif
