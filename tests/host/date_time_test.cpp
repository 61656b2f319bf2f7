// tests/host/date_time_test.cpp: the calendar, validity, the orders of dates, times and file stamps.
#include "core/date_time.h"

#include <gtest/gtest.h>

namespace {

// Checks calendar arithmetic, validity and ordering of dates, times and file stamps against fixed,
// hand-worked values. The small builders fill a Date or DateTime through its setters, so the day
// number and weekday under test come from the code and not from the test. Weekdays run from 1 for
// Sunday to 7 for Saturday. Day number 0 stands for no date and hour -1 for no time, and many
// cases turn on how these two behave in sums and comparisons. Date and DateTime values sort
// missing dates first, while file stamps sort them last.
Date MakeDate(int32_t month, int32_t day, int32_t year) {
  Date date;
  date.SetDate(month, day, year);
  return date;
}

DateTime MakeDateTime(int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute,
                      int32_t second) {
  DateTime moment;
  moment.SetDate(month, day, year);
  moment.SetTime(hour, minute, second);
  return moment;
}

void ExpectDate(const Date& date, int32_t month, int32_t day, int32_t year) {
  EXPECT_EQ(month, date.month);
  EXPECT_EQ(day, date.day);
  EXPECT_EQ(year, date.year);
}

TEST(Calendar, FirstOfJanuary2000IsASaturdayWithItsDayNumber) {
  Date date = MakeDate(1, 1, 2000);
  EXPECT_EQ(2451544, date.dayNumber);
  EXPECT_EQ(7, date.weekday);
  Date back;
  // The way back starts from an empty Date, so month, day, year and weekday must all be worked out
  // from the number alone.
  back.SetDayNumber(2451544);
  ExpectDate(back, 1, 1, 2000);
  EXPECT_EQ(7, back.weekday);
}

TEST(Calendar, TheGregorianReformSkipsTenDays) {
  // 4 October 1582 is followed directly by 15 October, so the two day numbers differ by 1 and not
  // by 11. AddDays has to land on the 15th for the same reason.
  EXPECT_EQ(MakeDate(10, 4, 1582).dayNumber + 1, MakeDate(10, 15, 1582).dayNumber);
  Date date = MakeDate(10, 4, 1582);
  date.AddDays(1);
  ExpectDate(date, 10, 15, 1582);
}

TEST(Calendar, LeapYearsByTheJulianRuleBefore1582) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(1600));
  EXPECT_FALSE(IsLeapYear(1900));
  // 1500 divides by 100 but not by 400. The Gregorian rule would make it a common year, as it does
  // 1900, but before the reform every fourth year is a leap year.
  EXPECT_TRUE(IsLeapYear(1500));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(29, MonthLength(2, 2000));
  EXPECT_EQ(28, MonthLength(2, 1900));
  EXPECT_EQ(29, MonthLength(2, 1500));
  EXPECT_EQ(30, MonthLength(4, 2023));
  // A month outside 1 to 12 has length 0, so no day from 1 upwards can fit into it.
  EXPECT_EQ(0, MonthLength(13, 2023));
  EXPECT_EQ(0, MonthLength(0, 2023));
}

// Every day from 1 January of year 1 to the end of 2500: the fields are valid, they give the day
// number back, and the next day number is the next calendar day.
TEST(Calendar, DayNumbersAndCalendarFieldsAgreeDayByDay) {
  Date previous = MakeDate(1, 1, 1);
  int32_t last = MakeDate(12, 31, 2500).dayNumber;
  // Starts one day after the first date, because each round compares the new date with the one
  // before it.
  for (int32_t n = previous.dayNumber + 1; n <= last; ++n) {
    Date date;
    date.SetDayNumber(n);
    ASSERT_TRUE(date.IsDateValid()) << n;
    // Setting the same fields again must give n back, which ties SetDate and SetDayNumber together
    // as inverses.
    ASSERT_EQ(n, MakeDate(date.month, date.day, date.year).dayNumber) << n;
    // The remainder wraps the week: after 7 comes 7 % 7 + 1 = 1, after 3 comes 4.
    ASSERT_EQ(previous.weekday % 7 + 1, date.weekday) << n;
    bool nextDay = date.day == previous.day + 1 && date.month == previous.month;
    // The month wraps the same way, 12 % 12 + 1 = 1, and the step is allowed only from the last
    // day of the previous month, so a month cut short or run too long fails here.
    bool nextMonth = date.day == 1 && date.month == previous.month % 12 + 1 &&
                     previous.day == MonthLength(previous.month, previous.year);
    // The step from the 4th to the 15th fits neither rule above and needs its own exception.
    bool reform = previous.day == 4 && date.day == 15 && date.year == 1582;
    ASSERT_TRUE(nextDay || nextMonth || reform) << n;
    previous = date;
  }
}

// The fields at the ends of the range and at the formula's seams (the first day of year 1, the
// calendar reform), as the formula has always given them, far outside the calendar's years too.
TEST(Calendar, FieldsOfDayNumbersAtTheEndsAndSeams) {
  struct Case {
    int32_t dayNumber, month, day, year;
  };
  const Case cases[] = {
      {INT32_MIN, -8, -14, -5884201}, {INT32_MIN + 1, -8, -13, -5884201}, {-1000000000, -8, -11, -2742562},
      {-1, 12, 31, -4714},            {1, 1, 2, -4713},                   {1721423, 1, 1, 1},
      {1721424, 1, 2, 1},             {2299159, 10, 4, 1582},             {2299160, 10, 15, 1582},
      {1000000000, 11, 28, 2733194},  {INT32_MAX - 1, 6, 3, 5874898},     {INT32_MAX, 6, 4, 5874898},
  };
  for (const Case& c : cases) {
    Date date;
    date.SetDayNumber(c.dayNumber);
    EXPECT_EQ(c.month, date.month) << c.dayNumber;
    EXPECT_EQ(c.day, date.day) << c.dayNumber;
    EXPECT_EQ(c.year, date.year) << c.dayNumber;
  }
}

TEST(Calendar, ZeroClearsAndMonthZeroStoresOnly) {
  Date date = MakeDate(3, 5, 2007);
  date.SetDayNumber(0);
  EXPECT_EQ(0, date.dayNumber);
  EXPECT_EQ(0, date.month);
  EXPECT_EQ(0, date.weekday);
  // With month 0 no day number is worked out, so it stays 0 although day and year hold plausible
  // values.
  date.SetDate(0, 5, 2007);
  EXPECT_EQ(0, date.dayNumber);
  EXPECT_FALSE(date.IsDateValid());
}

TEST(Calendar, HugeFieldsStayWithinRange) {
  Date date = MakeDate(INT32_MAX, INT32_MAX, INT32_MAX);
  EXPECT_FALSE(date.IsDateValid());
  // The four calls from here on have no expectation of their own. They have to return without
  // signed overflow, which is undefined behaviour and shows up under the sanitizers.
  date.SetDayNumber(INT32_MAX);
  date.AddDays(INT32_MAX);
  date.SetDayNumber(INT32_MIN);
  date.AddDays(INT32_MIN);
  EXPECT_FALSE(MakeDate(1, 1, INT32_MIN).IsDateValid());
}

TEST(Calendar, ValidityOfDatesAndTimes) {
  EXPECT_TRUE(MakeDate(2, 29, 2000).IsDateValid());
  EXPECT_FALSE(MakeDate(2, 29, 1900).IsDateValid());
  EXPECT_FALSE(MakeDate(4, 31, 2000).IsDateValid());
  EXPECT_FALSE(MakeDate(13, 1, 2000).IsDateValid());
  EXPECT_FALSE(MakeDate(1, 0, 2000).IsDateValid());
  EXPECT_FALSE(Date().IsDateValid());
  EXPECT_TRUE(MakeDateTime(1, 1, 2000, 23, 59, 59).IsValid());
  EXPECT_FALSE(MakeDateTime(1, 1, 2000, 24, 0, 0).IsValid());
  EXPECT_FALSE(MakeDateTime(1, 1, 2000, 0, 60, 0).IsValid());
  EXPECT_FALSE(MakeDateTime(1, 1, 2000, 0, 0, -1).IsValid());
  // A new DateTime has no date and no time. The time fields hold -1 and not 0, because 0 would be
  // a real time, midnight.
  DateTime fresh;
  EXPECT_EQ(0, fresh.dayNumber);
  EXPECT_EQ(-1, fresh.hour);
  EXPECT_EQ(-1, fresh.minute);
  EXPECT_EQ(-1, fresh.second);
  EXPECT_FALSE(fresh.IsTimeValid());
}

TEST(Calendar, MinutesAndHoursCarryIntoDaysBothWays) {
  // The chain starts 30 seconds past midnight on 1 March. One minute back gives 29 February
  // 23:59:30, since 2000 is a leap year. 25 hours on gives 2 March 00:59, and three days of
  // minutes back gives 28 February 00:59.
  DateTime moment = MakeDateTime(3, 1, 2000, 0, 0, 30);
  moment.AddMinutes(-1);
  ExpectDate(moment, 2, 29, 2000);
  EXPECT_EQ(23, moment.hour);
  EXPECT_EQ(59, moment.minute);
  EXPECT_EQ(30, moment.second);
  moment.AddHours(25);
  ExpectDate(moment, 3, 2, 2000);
  EXPECT_EQ(0, moment.hour);
  moment.AddMinutes(-3 * 24 * 60);
  ExpectDate(moment, 2, 28, 2000);
  // 29 February 2000 lies in between, so the same calendar day a year later is 366 days away.
  moment.AddDays(366);
  ExpectDate(moment, 2, 28, 2001);
  // The weekday must follow the sum too, not keep the value from before it.
  EXPECT_EQ(MakeDate(2, 28, 2001).weekday, moment.weekday);
}

TEST(Calendar, ATimeWithoutADateWrapsAndNoTimeMovesOnlyByDays) {
  DateTime timeOnly;
  timeOnly.SetTime(23, 30, 0);
  // 23:30 plus 60 minutes wraps to 00:30. There is no date to carry into, so the day number stays
  // 0.
  timeOnly.AddMinutes(60);
  EXPECT_EQ(0, timeOnly.hour);
  EXPECT_EQ(30, timeOnly.minute);
  EXPECT_EQ(0, timeOnly.dayNumber);

  DateTime dateOnly;
  dateOnly.SetDate(3, 5, 2007);
  // 90 minutes make no whole day, so the date stays and the hour remains missing. The 48 hours
  // below make two whole days and move the date from the 5th to the 7th.
  dateOnly.AddMinutes(90);
  ExpectDate(dateOnly, 3, 5, 2007);
  EXPECT_EQ(-1, dateOnly.hour);
  dateOnly.AddHours(48);
  ExpectDate(dateOnly, 3, 7, 2007);
}

TEST(Compare, InvalidDatesAreEqualAndSortFirst) {
  Date invalid;
  // Month 13 keeps its fields but is no valid date. It must equal the empty date, so the
  // comparison may not look at the fields of invalid dates.
  Date alsoInvalid = MakeDate(13, 1, 2000);
  Date valid = MakeDate(1, 1, 1);
  EXPECT_EQ(0, CompareDates(invalid, alsoInvalid));
  EXPECT_LT(CompareDates(invalid, valid), 0);
  EXPECT_GT(CompareDates(valid, invalid), 0);
  EXPECT_LT(CompareDates(MakeDate(12, 31, 1999), MakeDate(1, 1, 2000)), 0);
  EXPECT_EQ(0, CompareDates(MakeDate(1, 1, 2000), MakeDate(1, 1, 2000)));
}

TEST(Compare, NoTimeCountsAsMidnight) {
  DateTime noTime;
  noTime.SetDate(3, 5, 2007);
  EXPECT_EQ(0, CompareDateTimes(noTime, MakeDateTime(3, 5, 2007, 0, 0, 0)));
  EXPECT_LT(CompareDateTimes(noTime, MakeDateTime(3, 5, 2007, 0, 0, 1)), 0);
  EXPECT_GT(CompareDateTimes(MakeDateTime(3, 6, 2007, 0, 0, 0), MakeDateTime(3, 5, 2007, 23, 59, 59)), 0);
  EXPECT_LT(CompareTimes(MakeDateTime(1, 1, 2000, 9, 59, 59), MakeDateTime(1, 1, 2000, 10, 0, 0)), 0);
  // Hour 25 is no valid time and counts as midnight, just like a time that was never set.
  EXPECT_EQ(0, CompareTimes(MakeDateTime(1, 1, 2000, 25, 0, 0), MakeDateTime(1, 1, 2000, 0, 0, 0)));
}

// The year taken is the one nearest to the current year. In 2026, 76 could be 1976 or 2076, both
// 50 years away, and the later one wins; 77 gives 1977, 49 years away against 51. 100 is treated
// like 0 and gives 2000, while 101, negative and four-digit years come back unchanged.
TEST(ExpandTwoDigitYear, NearestCenturyWithTiesToTheLaterOne) {
  struct Case {
    int32_t year;
    int32_t current;
    int32_t expected;
  } cases[] = {
      {76, 2026, 2076}, {77, 2026, 1977}, {26, 2026, 2026}, {0, 2026, 2000}, {100, 2026, 2000},
      {7, 2026, 2007},  {0, 2050, 2100},  {50, 2000, 2050}, {99, 2000, 1999}, {101, 2026, 101},
      {-5, 2026, -5},   {2007, 2026, 2007},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ExpandTwoDigitYear(c.year, c.current)) << c.year << " in " << c.current;
  }
}

TEST(CompareStamps, DatesFirstThenTimesWithMissingOnesLast) {
  // Month 0 makes the date missing. Such a stamp sorts behind each dated one, even behind a later
  // year, the opposite of CompareDates.
  const FileStamp noDate = {2007, 0, 5, 10, 0, 0};
  const FileStamp noTime = {2007, 3, 5, -1, 0, 0};
  const FileStamp morning = {2007, 3, 5, 9, 30, 0};
  const FileStamp evening = {2007, 3, 5, 21, 0, 0};
  const FileStamp later = {2007, 3, 5, 21, 0, 1};
  const FileStamp nextDay = {2007, 3, 6, 0, 0, 0};
  const FileStamp nextYear = {2008, 1, 1, 0, 0, 0};
  const FileStamp earliest = {1, 1, 1, 0, 0, 0};
  EXPECT_GT(CompareStamps(noDate, nextYear), 0);
  EXPECT_GT(CompareStamps(noDate, earliest), 0);
  EXPECT_LT(CompareStamps(earliest, noDate), 0);
  EXPECT_GT(CompareStamps(noTime, evening), 0);
  // Any negative hour means no time. Minutes and seconds are then ignored, so -1:00:00 and
  // -7:01:02 are equal.
  EXPECT_EQ(0, CompareStamps(noTime, FileStamp{2007, 3, 5, -7, 1, 2}));
  // The missing time puts a stamp last only within its own day; the next day still comes after it.
  EXPECT_LT(CompareStamps(noTime, nextDay), 0);
  EXPECT_LT(CompareStamps(morning, evening), 0);
  EXPECT_LT(CompareStamps(evening, later), 0);
  EXPECT_LT(CompareStamps(later, nextDay), 0);
  EXPECT_LT(CompareStamps(nextDay, nextYear), 0);
  EXPECT_EQ(0, CompareStamps(later, later));
  EXPECT_GT(CompareStamps(NoStamp(), earliest), 0);
}

TEST(StampToDateTime, KeepsMissingPartsMissing) {
  DateTime full = StampToDateTime(FileStamp{2007, 3, 5, 15, 7, 9});
  EXPECT_EQ(MakeDate(3, 5, 2007).dayNumber, full.dayNumber);
  EXPECT_EQ(15, full.hour);
  EXPECT_EQ(9, full.second);
  DateTime twoDigits = StampToDateTime(FileStamp{7, 3, 5, 15, 7, 9});
  // The expected year is worked out from today's date, because the century chosen for 7 depends on
  // when the test runs.
  EXPECT_EQ(ExpandTwoDigitYear(7, Today().year), twoDigits.year);
  DateTime none = StampToDateTime(NoStamp());
  EXPECT_EQ(0, none.dayNumber);
  EXPECT_EQ(-1, none.hour);
}

}  // namespace
