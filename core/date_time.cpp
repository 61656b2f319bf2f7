// core/date_time.cpp: calendar arithmetic, validity, the orders of dates, times and file stamps.
#include "core/date_time.h"

namespace {

const int32_t kFirstGregorianDay = 2299160;  // the day number of 15 October 1582
const int64_t kMinutesPerDay = 24 * 60;

// Truncates toward zero; the value is held inside what the 64-bit calendar sums can take.
int64_t Truncate(double x) {
  const double limit = 9.0e15;
  if (x > limit) return static_cast<int64_t>(limit);
  if (x < -limit) return static_cast<int64_t>(-limit);
  return static_cast<int64_t>(x);
}

int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Division rounding toward minus infinity, so negative minute counts carry into earlier days.
int64_t FlooredDivide(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

int32_t WeekdayOf(int32_t dayNumber) {
  int64_t shifted = static_cast<int64_t>(dayNumber) + 2;
  return static_cast<int32_t>(shifted - FlooredDivide(shifted, 7) * 7) + 1;
}

template <typename T>
int Order(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int64_t SecondsOfDay(const DateTime& t) {
  if (!t.IsTimeValid()) return 0;
  return static_cast<int64_t>(t.hour) * 3600 + t.minute * 60 + t.second;
}

void MoveMinutes(DateTime& moment, int64_t minutes) {
  bool dated = moment.dayNumber != 0;
  if (!moment.IsTimeValid()) {
    if (dated) moment.AddDays(ClampToInt32(minutes / kMinutesPerDay));
    return;
  }
  int64_t total = static_cast<int64_t>(moment.hour) * 60 + moment.minute + minutes;
  int64_t days = FlooredDivide(total, kMinutesPerDay);
  int64_t rest = total - days * kMinutesPerDay;
  moment.hour = static_cast<int32_t>(rest / 60);
  moment.minute = static_cast<int32_t>(rest % 60);
  if (dated) moment.AddDays(ClampToInt32(days));
}

}  // namespace

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

void Date::SetDate(int32_t newMonth, int32_t newDay, int32_t newYear) {
  month = newMonth;
  day = newDay;
  year = newYear;
  if (month <= 0) return;
  int64_t y = year;
  if (year < 0) y += 1;
  if (month <= 2) y -= 1;
  int64_t m = month > 2 ? month : static_cast<int64_t>(month) + 12;
  bool julian = (m + 100 * y) * 100 + day < 15821015;
  int64_t k = julian ? 1720994 : 1720996 + y / 400 - y / 100;
  // 1461y / 4 is y * 365.25 truncated; the month's term stays decimal, as months far out of range
  // would round differently.
  int64_t n = 1461 * y / 4 + day + Truncate(static_cast<double>(m + 1) * 30.6001) + k;
  dayNumber = ClampToInt32(n);
  weekday = WeekdayOf(dayNumber);
}

// The classic day-number formula in whole numbers: each quotient below is its decimal one truncated,
// (b - 1867216.25) / 36524.25 = (4b - 7468865) / 146097, (b - 122.1) / 365.25 = (20b - 2442) / 7305,
// c * 365.25 = 1461c / 4 and x / 30.6001 = 10000x / 306001 (none of the decimal quotients comes
// near enough to a whole number for rounding to matter: the same fields for every day number).
void Date::SetDayNumber(int32_t n) {
  if (n == 0) {
    *this = Date();
    return;
  }
  dayNumber = n;
  int64_t b = static_cast<int64_t>(n) + 1;
  if (n >= kFirstGregorianDay) {
    int64_t c = (4 * b - 7468865) / 146097;
    b += c - c / 4 + 1;
  }
  b += b > 1721423 ? 1524 : 1158;
  int64_t c = (20 * b - 2442) / 7305;
  int64_t d = 1461 * c / 4;
  int64_t e = 10000 * (b - d) / 306001;
  day = ClampToInt32(b - 306001 * e / 10000 - d);
  month = ClampToInt32(e < 14 ? e - 1 : e - 13);
  year = ClampToInt32(c - 4716 + (month <= 2 ? 1 : 0));
  weekday = WeekdayOf(n);
}

void Date::AddDays(int32_t n) { SetDayNumber(ClampToInt32(static_cast<int64_t>(dayNumber) + n)); }

bool Date::IsDateValid() const {
  if (month < 1 || month > 12 || weekday < 1 || weekday > 7) return false;
  if (year == INT32_MIN) return false;
  return day >= 1 && day <= MonthLength(month, year);
}

void DateTime::SetTime(int32_t newHour, int32_t newMinute, int32_t newSecond) {
  hour = newHour;
  minute = newMinute;
  second = newSecond;
}

void DateTime::AddHours(int32_t n) { MoveMinutes(*this, static_cast<int64_t>(n) * 60); }

void DateTime::AddMinutes(int32_t n) { MoveMinutes(*this, n); }

bool DateTime::IsTimeValid() const {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool DateTime::IsValid() const { return IsDateValid() && IsTimeValid(); }

bool IsLeapYear(int32_t year) {
  if (year < 1582) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t MonthLength(int32_t month, int32_t year) {
  static const int32_t kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kLengths[month - 1];
}

int CompareDates(const Date& a, const Date& b) {
  bool aValid = a.IsDateValid();
  bool bValid = b.IsDateValid();
  if (!aValid || !bValid) return Order(aValid, bValid);
  return Order(a.dayNumber, b.dayNumber);
}

int CompareTimes(const DateTime& a, const DateTime& b) { return Order(SecondsOfDay(a), SecondsOfDay(b)); }

int CompareDateTimes(const DateTime& a, const DateTime& b) {
  int byDate = CompareDates(a, b);
  return byDate != 0 ? byDate : CompareTimes(a, b);
}

int32_t ExpandTwoDigitYear(int32_t year, int32_t currentYear) {
  if (year < 0 || year > 100) return year;
  int64_t century = static_cast<int64_t>(currentYear) - (currentYear % 100);
  int64_t best = century - 100 + year;
  int64_t bestDistance = best > currentYear ? best - currentYear : currentYear - best;
  for (int64_t candidate = century + year; candidate <= century + 100 + year; candidate += 100) {
    int64_t distance = candidate > currentYear ? candidate - currentYear : currentYear - candidate;
    if (distance > bestDistance) continue;
    best = candidate;
    bestDistance = distance;
  }
  return ClampToInt32(best);
}

FileStamp NoStamp() {
  // A named constant: the initialiser of a local would become writable data in the stub.
  static const FileStamp kNoStamp = {0, 0, 0, -1, -1, -1};
  return kNoStamp;
}

int CompareStamps(const FileStamp& a, const FileStamp& b) {
  if (a.HasDate() != b.HasDate()) return a.HasDate() ? -1 : 1;
  int order = Order(a.year, b.year);
  if (order == 0) order = Order(a.month, b.month);
  if (order == 0) order = Order(a.day, b.day);
  if (order != 0) return order;
  if (a.HasTime() != b.HasTime()) return a.HasTime() ? -1 : 1;
  if (!a.HasTime()) return 0;
  order = Order(a.hour, b.hour);
  if (order == 0) order = Order(a.minute, b.minute);
  if (order == 0) order = Order(a.second, b.second);
  return order;
}

DateTime StampToDateTime(const FileStamp& stamp) {
  DateTime result;
  if (stamp.HasDate()) {
    result.SetDate(stamp.month, stamp.day, ExpandTwoDigitYear(stamp.year, Today().year));
  }
  if (stamp.HasTime()) result.SetTime(stamp.hour, stamp.minute, stamp.second);
  return result;
}
