// builder/file_stamp.cpp: stamps from file times and from "YYYY-MM-DD HH:MM:SS" texts.
#include "builder/file_stamp.h"

#include <stdio.h>

#include "builder/path_facts.h"

bool StampFields::operator==(const StampFields& other) const {
  return year == other.year && month == other.month && day == other.day && hour == other.hour &&
         minute == other.minute && second == other.second;
}

StampFields StampFromFileStamp(const FileStamp& stamp) {
  StampFields fields;
  fields.year = stamp.year;
  fields.month = stamp.month;
  fields.day = stamp.day;
  fields.hour = stamp.hour;
  fields.minute = stamp.minute;
  fields.second = stamp.second;
  return fields;
}

namespace {

// The civil date of a day count since 1970-01-01 (the proleptic Gregorian calendar).
void CivilDate(int64_t days, int32_t& year, int32_t& month, int32_t& day) {
  days += 719468;  // from 0000-03-01, so a leap day is a year's last
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // March is 0
  day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

StampFields StampFromUnixTime(int64_t seconds) {
  const int64_t kSecondsPerDay = 86400;
  int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
  int64_t ofDay = seconds - days * kSecondsPerDay;
  StampFields stamp;
  CivilDate(days, stamp.year, stamp.month, stamp.day);
  stamp.hour = static_cast<int32_t>(ofDay / 3600);
  stamp.minute = static_cast<int32_t>(ofDay / 60 % 60);
  stamp.second = static_cast<int32_t>(ofDay % 60);
  return stamp;
}

bool StampOfFile(const std::string& path, StampFields& stamp) {
  PathFacts facts = FactsOfPath(path);
  if (facts.kind != PathKind::kFile) return false;
  // A stamp is a wall-clock time without a zone, read as local time where the product is
  // installed. The source's time is taken in universal time, so the stamps, and the installer, do
  // not depend on the zone of the machine that builds it.
  stamp = StampFromUnixTime(facts.modified);
  return true;
}

namespace {

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
  static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidStamp(const StampFields& stamp) {
  if (stamp.year < 1601 || stamp.year > 9999 || stamp.month < 1 || stamp.month > 12) return false;
  if (stamp.day < 1 || stamp.day > DaysInMonth(stamp.year, stamp.month)) return false;
  if (stamp.hour < 0) return true;
  return stamp.hour <= 23 && stamp.minute >= 0 && stamp.minute <= 59 && stamp.second >= 0 &&
         stamp.second <= 59;
}

// The number written with exactly `count` digits at `at`; false when a character there is no digit.
bool DigitsAt(const std::string& text, size_t at, size_t count, int32_t& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool CharAt(const std::string& text, size_t at, const char* allowed) {
  if (at >= text.size()) return false;
  for (const char* c = allowed; *c; ++c) {
    if (text[at] == *c) return true;
  }
  return false;
}

// "HH:MM" or "HH:MM:SS" at `at`, running to the end of the text.
bool ParseTimeOfDay(const std::string& text, size_t at, StampFields& stamp) {
  if (!DigitsAt(text, at, 2, stamp.hour) || !CharAt(text, at + 2, ":") ||
      !DigitsAt(text, at + 3, 2, stamp.minute)) {
    return false;
  }
  stamp.second = 0;
  if (text.size() == at + 5) return true;
  return text.size() == at + 8 && CharAt(text, at + 5, ":") &&
         DigitsAt(text, at + 6, 2, stamp.second);
}

}  // namespace

bool ParseStampText(const std::string& text, StampFields& stamp) {
  if (text == "none") {
    stamp = StampFields();
    return true;
  }
  StampFields parsed;
  if (!DigitsAt(text, 0, 4, parsed.year) || !CharAt(text, 4, "-") ||
      !DigitsAt(text, 5, 2, parsed.month) || !CharAt(text, 7, "-") ||
      !DigitsAt(text, 8, 2, parsed.day)) {
    return false;
  }
  if (text.size() > 10 && (!CharAt(text, 10, " T") || !ParseTimeOfDay(text, 11, parsed)))
    return false;
  if (!IsValidStamp(parsed)) return false;
  stamp = parsed;
  return true;
}

std::string StampText(const StampFields& stamp) {
  if (stamp.month == 0) return "none";
  char text[64];
  if (stamp.hour < 0) {
    snprintf(text, sizeof text, "%04d-%02d-%02d", stamp.year, stamp.month, stamp.day);
  } else {
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", stamp.year, stamp.month, stamp.day,
             stamp.hour, stamp.minute, stamp.second);
  }
  return text;
}
