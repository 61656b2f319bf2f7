// core/date_time.cpp: calendar arithmetic, validity, the orders of dates, times and file stamps.
#include "core/date_time.h"

namespace {

const int32_t kFirstGregorianDay = 2299160;  // the day number of 15 October 1582
const int32_t kMinutesPerDay = 24 * 60;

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

// 1 Sunday ... 7 Saturday: one more than dayNumber + 2 modulo 7, taken as 0-6 for negative numbers too.
int32_t WeekdayOf(int32_t dayNumber) { return (dayNumber % 7 + 9) % 7 + 1; }

template <typename T>
int Order(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t SecondsOfDay(const DateTime& t) {
  if (!t.IsTimeValid()) return 0;
  return t.hour * 3600 + t.minute * 60 + t.second;
}

// Moves by `amount` units of `unitMinutes` (60 or 1), which divide a day: the whole days and the
// rest are split first, so no sum leaves 32 bits.
void MoveMinutes(DateTime& moment, int32_t amount, int32_t unitMinutes) {
  int32_t unitsPerDay = kMinutesPerDay / unitMinutes;
  int32_t days = amount / unitsPerDay;
  bool dated = moment.dayNumber != 0;
  if (moment.IsTimeValid()) {
    int32_t total = moment.hour * 60 + moment.minute + amount % unitsPerDay * unitMinutes;
    if (total < 0) {
      total += kMinutesPerDay;
      --days;
    } else if (total >= kMinutesPerDay) {
      total -= kMinutesPerDay;
      ++days;
    }
    moment.hour = total / 60;
    moment.minute = total % 60;
  }
  if (dated) moment.AddDays(days);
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
  int32_t y = year + (year < 0 ? 1 : 0) - (month <= 2 ? 1 : 0);
  int32_t m = month > 2 ? month : month + 12;
  bool julian = (m + 100 * static_cast<int64_t>(y)) * 100 + day < 15821015;
  int32_t k = julian ? 1720994 : 1720996 + y / 400 - y / 100;
  // 1461y / 4 (y * 365.25 truncated) is 365y + y / 4; the month's term stays decimal, as months far
  // out of range would round differently.
  int64_t n = 365 * static_cast<int64_t>(y) + (y / 4 + k) + day +
              Truncate((static_cast<double>(m) + 1) * 30.6001);
  dayNumber = ClampToInt32(n);
  weekday = WeekdayOf(dayNumber);
}

// The classic day-number formula in whole numbers: each quotient below is its decimal one truncated,
// (b - 1867216.25) / 36524.25 = (4b - 7468865) / 146097, (b - 122.1) / 365.25 = (20b - 2442) / 7305,
// c * 365.25 = 1461c / 4 and x / 30.6001 = 10000x / 306001 (none of the decimal quotients comes
// near enough to a whole number for rounding to matter: the same fields for every day number).
// In 32 bits: b is taken less `cycles` times 1461 days (four years: c moves by 4 and d by 1461 for
// each), staying on its side of 122.1, where the truncations turn from down to up.
void Date::SetDayNumber(int32_t n) {
  if (n == 0) {
    *this = Date();
    return;
  }
  dayNumber = n;
  int32_t cycles = n / 1461;
  int32_t b = n % 1461 + 1;
  if (n >= kFirstGregorianDay) {
    // (4(n + 1) - 7468865) / 146097 with t = n - 1867215 split into whole 400-year cycles.
    int32_t t = n - 1867215;
    int32_t c = t / 146097 * 4 - 1 + (t % 146097 * 4 + 146096) / 146097;
    b += c - c / 4 + 1;
  }
  b += n >= 1721423 ? 1524 : 1158;
  if (n > -1037) {  // the whole b is at least 123
    if (b < 123) {
      b += 1461;
      --cycles;
    }
  } else if (b > 122) {
    b -= 1461;
    ++cycles;
  }
  int32_t c = (20 * b - 2442) / 7305;
  int32_t d = 1461 * c / 4;
  int32_t e = 10000 * (b - d) / 306001;
  day = b - 306001 * e / 10000 - d;
  month = e < 14 ? e - 1 : e - 13;
  year = c + 4 * cycles - 4716 + (month <= 2 ? 1 : 0);
  weekday = WeekdayOf(n);
}

void Date::AddDays(int32_t n) {
  int32_t sum;
  if (__builtin_add_overflow(dayNumber, n, &sum)) sum = n < 0 ? INT32_MIN : INT32_MAX;
  SetDayNumber(sum);
}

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

void DateTime::AddHours(int32_t n) { MoveMinutes(*this, n, 60); }

void DateTime::AddMinutes(int32_t n) { MoveMinutes(*this, n, 1); }

bool DateTime::IsTimeValid() const {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool DateTime::IsValid() const { return IsDateValid() && IsTimeValid(); }

bool IsLeapYear(int32_t year) {
  // Julian rule: 1500 is a leap year, while 1900 fails the Gregorian test below.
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
  // False orders before true, so an invalid date sorts before a valid one, and two invalid dates
  // are equal.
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
  // The year in the current century lies within 200 of the current year; one century earlier or
  // later is nearer when it is more than 50 away (at exactly 50 the later one wins).
  int32_t offset = year - currentYear % 100;
  if (offset <= -50) offset += 100;
  if (offset > 50) offset -= 100;
  return ClampToInt32(static_cast<int64_t>(currentYear) + offset);
}

FileStamp NoStamp() {
  // A named constant: the initialiser of a local would become writable data in the stub.
  static const FileStamp kNoStamp = {0, 0, 0, -1, -1, -1};
  return kNoStamp;
}

int CompareStamps(const FileStamp& a, const FileStamp& b) {
  // Stamps with a date sort before those without; the same holds for times below, once the dates
  // are equal.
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
