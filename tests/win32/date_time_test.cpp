// tests/win32/date_time_test.cpp: the system clock, the zone and the file-time conversions of stamps
// under wine.
#include "core/date_time.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Checks the conversions between stamps and Windows file times, which count 100-nanosecond ticks,
// and the readings of the clock. Expected file times are worked out from day numbers by
// CountedFileTime, so StampToFileTime is not measured against the system call that it may rest on.
// The opposite direction starts from a local time that the system turns into universal time, which
// FileTimeToStamp has to undo.
const uint64_t kTicksPerSecond = 10000000;

// The file time of a date and time, counted from the calendar's day numbers (1 January 1601 is
// where file times begin), independent of the system's conversion.
uint64_t CountedFileTime(int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute,
                         int32_t second) {
  Date epoch;
  epoch.SetDate(1, 1, 1601);
  Date date;
  date.SetDate(month, day, year);
  // The cast comes before the multiplication because the product needs 64 bits: some 148,000 days
  // up to 2007 times 86400 is about 12.8 billion seconds.
  uint64_t seconds = static_cast<uint64_t>(date.dayNumber - epoch.dayNumber) * 86400 +
                     static_cast<uint64_t>(hour * 3600 + minute * 60 + second);
  return seconds * kTicksPerSecond;
}

TEST(StampToFileTime, ConvertsTheStampOnItsOwnClock) {
  uint64_t fileTime = 0;
  ASSERT_TRUE(StampToFileTime(FileStamp{2007, 3, 5, 15, 7, 9}, fileTime));
  EXPECT_EQ(CountedFileTime(3, 5, 2007, 15, 7, 9), fileTime);
  ASSERT_TRUE(StampToFileTime(FileStamp{2000, 2, 29, 0, 0, 0}, fileTime));
  EXPECT_EQ(CountedFileTime(2, 29, 2000, 0, 0, 0), fileTime);
}

TEST(StampToFileTime, RejectsWhatTheSystemRejects) {
  // A recognisable start value: the last check finds the 7 again, so a refused stamp must leave
  // the output alone.
  uint64_t fileTime = 7;
  EXPECT_FALSE(StampToFileTime(FileStamp{2007, 13, 5, 15, 7, 9}, fileTime));
  EXPECT_FALSE(StampToFileTime(FileStamp{2007, 3, 5, -1, 0, 0}, fileTime));
  EXPECT_FALSE(StampToFileTime(FileStamp{2007, 2, 30, 0, 0, 0}, fileTime));
  // Cut to 16 bits, as in SYSTEMTIME's year field, 67543 would become 2007 and pass, so the range
  // has to be checked before narrowing.
  EXPECT_FALSE(StampToFileTime(FileStamp{2007 + 65536, 3, 5, 15, 7, 9}, fileTime));
  EXPECT_FALSE(StampToFileTime(NoStamp(), fileTime));
  EXPECT_EQ(7u, fileTime);
}

TEST(FileTimeToStamp, TurnsUniversalTimeIntoLocalTime) {
  uint64_t local = 0;
  ASSERT_TRUE(StampToFileTime(FileStamp{2007, 3, 5, 15, 7, 9}, local));
  FILETIME localTime = {static_cast<DWORD>(local), static_cast<DWORD>(local >> 32)};
  FILETIME universal;
  ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &universal));
  uint64_t universalValue = (static_cast<uint64_t>(universal.dwHighDateTime) << 32) | universal.dwLowDateTime;
  FileStamp stamp = FileTimeToStamp(universalValue);
  EXPECT_EQ(0, CompareStamps(stamp, FileStamp{2007, 3, 5, 15, 7, 9}));
}

TEST(FileTimeToStamp, AFailedConversionGivesNoDateAndNoTime) {
  // The top bit is set, and the system's conversion refuses file times from 0x8000000000000000
  // upward.
  FileStamp stamp = FileTimeToStamp(0xF000000000000000ull);
  EXPECT_FALSE(stamp.HasDate());
  EXPECT_FALSE(stamp.HasTime());
}

TEST(Clock, NowIsTheLocalTime) {
  SYSTEMTIME before;
  GetLocalTime(&before);
  DateTime now = Now();
  EXPECT_TRUE(now.IsValid());
  EXPECT_EQ(before.wYear, now.year);
  EXPECT_EQ(Today().dayNumber, now.dayNumber);
}

TEST(Clock, ZoneOffsetIsWithinADay) {
  int32_t offset = ZoneOffset();
  EXPECT_GT(offset, -24 * 60);
  EXPECT_LT(offset, 24 * 60);
}

}  // namespace
