// core/date_time.h: calendar dates and times of day, their arithmetic and order, the system clock, and
// FileStamp, the local date and time that the archive stores for each file.
//
// Missing and invalid dates and times are values, not errors: they are ordered by the comparisons
// below, and callers that need a valid one check IsDateValid, IsTimeValid or IsValid.
#ifndef CORE_DATE_TIME_H
#define CORE_DATE_TIME_H

#include <stdint.h>

// A calendar date: the Julian calendar before 15 October 1582, the Gregorian from then on. The day
// number and the calendar fields are kept consistent by SetDate and SetDayNumber.
struct Date {
  int32_t dayNumber;  // astronomical Julian day number minus one (1 January 2000 is 2,451,544); 0: none
  int32_t month;      // 1-12; 0 without a date
  int32_t day;        // 1-31
  int32_t year;       // years before 1 are negative; there is no year 0
  int32_t weekday;    // 1 Sunday ... 7 Saturday

  Date() : dayNumber(0), month(0), day(0), year(0), weekday(0) {}

  // Stores the calendar fields and computes the day number and weekday (month <= 0: only stores).
  void SetDate(int32_t newMonth, int32_t newDay, int32_t newYear);
  // Stores `n` and computes the calendar fields; 0 clears the date.
  void SetDayNumber(int32_t n);
  void AddDays(int32_t n);
  // False when month, weekday or day is out of range or the year is -2147483648.
  bool IsDateValid() const;
};

// A Date followed by a time of day; a new DateTime has no date and no time (all three fields -1).
struct DateTime : Date {
  int32_t hour;    // 0-23
  int32_t minute;  // 0-59
  int32_t second;  // 0-59

  DateTime() : hour(-1), minute(-1), second(-1) {}

  void SetTime(int32_t newHour, int32_t newMinute, int32_t newSecond);
  void ClearTime() { SetTime(-1, -1, -1); }
  // Move by `n` hours / minutes, carrying into the date in both directions (when there is one).
  // Without a valid time only whole days move the date.
  void AddHours(int32_t n);
  void AddMinutes(int32_t n);
  // False when the hour is outside 0-23 or the minute or second outside 0-59.
  bool IsTimeValid() const;
  // Both the date and the time are valid.
  bool IsValid() const;
};

// The English names the date formats write and the date reader reads, January and Sunday first.
extern const char* const kMonthNames[12];
extern const char* const kWeekdayNames[7];

bool IsLeapYear(int32_t year);
// Days in `month` of `year`; 0 for a month outside 1-12.
int32_t MonthLength(int32_t month, int32_t year);

// Invalid dates are equal to each other and sort first; otherwise by day number. Negative, 0 or
// positive.
int CompareDates(const Date& a, const Date& b);
// An invalid time counts as 00:00:00; otherwise by hour, minute, second.
int CompareTimes(const DateTime& a, const DateTime& b);
// CompareDates, then CompareTimes.
int CompareDateTimes(const DateTime& a, const DateTime& b);

// A year from 0 to 100 placed in the century (previous, current or next) that brings it closest to
// `currentYear` (ties go to the later century); other years are returned unchanged.
int32_t ExpandTwoDigitYear(int32_t year, int32_t currentYear);

// The current local date, or date and time, from the system clock.
Date Today();
DateTime Now();
// Minutes east of universal time, daylight saving included when it is in force.
int32_t ZoneOffset();

// A local date and time as the archive stores it (24 bytes, little-endian, in this order).
struct FileStamp {
  int32_t year;
  int32_t month;   // 1-12; 0 means no date
  int32_t day;
  int32_t hour;    // negative means no time of day
  int32_t minute;
  int32_t second;

  bool HasDate() const { return month != 0; }
  bool HasTime() const { return hour >= 0; }
};

// A stamp without date and time.
FileStamp NoStamp();

// A dated stamp sorts before one without a date; then year, month, day; with equal dates a stamp
// with a time sorts before one without (two without are equal); then hour, minute, second.
int CompareStamps(const FileStamp& a, const FileStamp& b);

// A DateTime with the stamp's date (a year of 0-100 expanded by ExpandTwoDigitYear) and time; a
// missing date or time stays missing.
DateTime StampToDateTime(const FileStamp& stamp);

// Win32 only. The stamp read as a system date and time (on its own clock, so the result is a local
// file time) in 100-ns units since 1601; false when the system rejects the stamp.
bool StampToFileTime(const FileStamp& stamp, uint64_t& fileTime);
// Win32 only. A universal file time as a local stamp; NoStamp() when a conversion fails.
FileStamp FileTimeToStamp(uint64_t fileTime);

#endif
