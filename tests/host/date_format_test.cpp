// tests/host/date_format_test.cpp: the format language for dates and times.
#include "core/date_format.h"

#include <gtest/gtest.h>

#include <string>

#include "install/install_log.h"

namespace {

// Runs tables of moment, format and expected text through the two formatters, one for a full
// moment and one for a date alone. Both replace runs of known letters and copy everything else,
// but they know different letters: Q is copied by the first and gives the quarter in the second.
// This helper takes month before day and builds the moments for the tables.
DateTime At(int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute, int32_t second) {
  DateTime moment;
  moment.SetDate(month, day, year);
  moment.SetTime(hour, minute, second);
  return moment;
}

const DateTime kMarch5 = At(3, 5, 2007, 15, 7, 9);  // a Monday

// Letter case and run length choose the form, so one field appears in several rows. On the 12-hour
// clock both hour 0 and hour 12 print as 12, told apart by the a or p. Weekday numbers start with
// Sunday as 1, which makes Monday 2. Null and empty formats both select the default one.
TEST(Format, TokensOfDateAndTime) {
  struct Case {
    DateTime moment;
    const char* format;
    const char* expected;
  } cases[] = {
      {kMarch5, "d-M-yy h:ii:ssap", "5-Mar-2007 3:07:09p"},
      {kMarch5, "m/d/y", "3/5/07"},
      {kMarch5, "hh:ii AP", "03:07 p.m."},
      {At(1, 1, 2000, 0, 30, 0), "h:ii ap", "12:30 a"},
      {At(1, 1, 2000, 12, 0, 0), "h ap AP", "12 p p.m."},
      {At(1, 1, 2000, 11, 59, 0), "h AP", "11 a.m."},
      {kMarch5, nullptr, "3/5/07 3:07:09p"},
      {kMarch5, "", "3/5/07 3:07:09p"},
      {kMarch5, "m/d/yy HH:ii:ss", "3/5/2007 15:07:09"},
      {kMarch5, "dd.mm.yy", "05.03.2007"},
      {kMarch5, "W, MM D", "Mon, March 5th"},
      {kMarch5, "WW w ww", "Monday 2 02"},
      {kMarch5, "H HH i s", "15 15 7 9"},
      {kMarch5, "DD", "fifth"},
      {kMarch5, "Y", "Oh seven"},
      {At(1, 1, 2026, 0, 0, 0), "Y", "twenty-six"},
      {kMarch5, "YY", "two thousand seven"},
      {At(1, 1, 2000, 0, 0, 0), "y", "00"},
      {At(1, 1, 5, 0, 0, 0), "yy", "0005"},
      {kMarch5, "a A x Q", "a A x Q"},  // lone a and A, other letters and Q are copied
      {kMarch5, "ddd", "055"},          // a pair, then a single
      {kMarch5, "[d]", "[5]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, std::string(Format(c.moment, c.format).Text())) << (c.format ? c.format : "null");
  }
}

TEST(Format, ZoneOffsetAsSignAndFourDigits) {
  int32_t offset = ZoneOffset();
  char expected[16];
  // The expected text is computed because the offset depends on the machine's zone. The sign is
  // split off first, so -90 minutes gives -0130.
  snprintf(expected, sizeof(expected), "%c%02d%02d", offset < 0 ? '-' : '+', (offset < 0 ? -offset : offset) / 60,
           (offset < 0 ? -offset : offset) % 60);
  EXPECT_EQ(expected, std::string(Format(kMarch5, "b").Text()));
}

TEST(FormatWithoutWords, AsFormatExceptThatWordLettersAreCopied) {
  const char* const formats[] = {kDefaultDateTimeFormat, kLogDateFormat, "dd.mm.yy HH:ii:ss AP",
                                 "WW, MM d h:i:s b"};
  const DateTime moments[] = {kMarch5, At(12, 31, 1999, 0, 0, 0), At(1, 1, 2000, 12, 59, 59),
                              DateTime()};
  for (const char* format : formats) {
    for (const DateTime& moment : moments) {
      EXPECT_EQ(std::string(Format(moment, format).Text()),
                std::string(FormatWithoutWords(moment, format).Text()))
          << format;
    }
  }
  EXPECT_EQ("D 5 DD Y YY 2007", std::string(FormatWithoutWords(kMarch5, "D d DD Y YY yy").Text()));
}

// Time letters pass through as plain text here, so h:ii:ssap stays as written. A missing date has
// empty month and weekday names, leaving just the blank between them.
TEST(FormatDate, KnowsOnlyTheDateTokens) {
  struct Case {
    Date date;
    const char* format;
    const char* expected;
  } cases[] = {
      {kMarch5, nullptr, "3/5/07"},
      {kMarch5, "d-M-yy h:ii:ssap", "5-Mar-2007 h:ii:ssap"},
      {kMarch5, "Q", "Q1"},
      {At(12, 31, 2007, 0, 0, 0), "Q yy", "Q4 2007"},
      {At(7, 1, 2007, 0, 0, 0), "Q", "Q3"},
      {kMarch5, "WW D MM", "Monday 5th March"},
      {Date(), "M W", " "},  // no names for a missing date
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, std::string(FormatDate(c.date, c.format).Text())) << (c.format ? c.format : "null");
  }
}

}  // namespace
