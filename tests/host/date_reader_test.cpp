// tests/host/date_reader_test.cpp: the tolerant reader of dates and times, with the current year 2026
// and a zone two hours east of universal time.
#include "core/date_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/date_format.h"

namespace {

const int32_t kYear = 2026;
const int32_t kZone = 120;

struct ReadCase {
  const char* text;
  bool dayFirst;
  bool result;
  const char* expected;  // the result as "m/d/yy HH:ii:ss"; a missing part shows as 0 and -1
};

const ReadCase kReadCases[] = {
    // Dates without a time: false, but the date is read.
    {"March 2nd, 2005", false, false, "3/2/2005 -1:-1:-1"},
    {"Tue, 5 Mar 2007", false, false, "3/5/2007 -1:-1:-1"},
    {"2007-03-05", false, false, "3/5/2007 -1:-1:-1"},
    {"3/2005", false, false, "3/1/2005 -1:-1:-1"},
    {"3/5/07", false, false, "3/5/2007 -1:-1:-1"},
    {"3/5/07", true, false, "5/3/2007 -1:-1:-1"},
    {"3/5/76", false, false, "3/5/2076 -1:-1:-1"},
    {"3/5/77", false, false, "3/5/1977 -1:-1:-1"},
    {"5-Mar-2007", false, false, "3/5/2007 -1:-1:-1"},
    {"5.3.2007", true, false, "3/5/2007 -1:-1:-1"},
    {"2007/03/05", true, false, "3/5/2007 -1:-1:-1"},
    {"MARCH 5TH 2007", false, false, "3/5/2007 -1:-1:-1"},
    {"Sep 30 07", false, false, "9/30/2007 -1:-1:-1"},
    // Times.
    {"12:30:00a", false, true, "0/0/00 00:30:00"},
    {"12:30p", false, true, "0/0/00 12:30:00"},
    {"1:05pm", false, true, "0/0/00 13:05:00"},
    {"1:05 pm", false, true, "0/0/00 01:05:00"},  // without seconds only a p right after the minutes
    {"12:30 am", false, true, "0/0/00 12:30:00"},
    {"10:00:00 a.m.", false, true, "0/0/00 10:00:00"},
    {"12:00:00 A.M.", false, true, "0/0/00 00:00:00"},
    {"1:02:03 P", false, true, "0/0/00 13:02:03"},
    {"13:00:00 pm", false, true, "0/0/00 13:00:00"},
    {" 7 : 08 : 09 ", false, true, "0/0/00 07:08:09"},
    {"25:00", false, false, "0/0/00 -1:-1:-1"},
    {"10:60", false, false, "0/0/00 -1:-1:-1"},
    {"-1:00", false, false, "0/0/00 -1:-1:-1"},
    {"10", false, false, "0/0/00 -1:-1:-1"},
    {"10:", false, false, "0/0/00 -1:-1:-1"},
    {"10:00:", false, false, "0/0/00 -1:-1:-1"},
    // Dates with times, and zones.
    {"3/5/2007 10:00 +0100", false, true, "3/5/2007 11:00:00"},
    {"3/5/2007 10:00 +0200", false, true, "3/5/2007 10:00:00"},
    {"3/5/2007 23:30 -0100", false, true, "3/6/2007 02:30:00"},
    {"3/5/2007 00:30 +0530", false, true, "3/4/2007 21:00:00"},
    {"3/5/2007 10:00 +0000", false, true, "3/5/2007 10:00:00"},
    {"March 2005 10:00", false, true, "3/1/2005 10:00:00"},
    {"5-Mar-2007 3:07:09p", false, true, "3/5/2007 15:07:09"},
    {"3/5/07 3:07:09p", false, true, "3/5/2007 15:07:09"},
    {"Monday, March 5th, 2007, 10:00:00 a.m.", false, true, "3/5/2007 10:00:00"},
    {"2 Mar 05 8:00", false, true, "3/2/2005 08:00:00"},
    {"3/5 10:00", false, true, "3/1/2005 10:00:00"},
    // What cannot be read.
    {"", false, false, "0/0/00 -1:-1:-1"},
    {"garbage", false, false, "0/0/00 -1:-1:-1"},
    {"March 0, 2005", false, false, "0/0/00 -1:-1:-1"},
    {"0/5/2007 10:00", false, false, "0/0/00 -1:-1:-1"},
    {"3/0/2007", false, false, "0/0/00 -1:-1:-1"},
    {"3 2007", false, false, "0/0/00 -1:-1:-1"},
    {"Ma", false, false, "0/0/00 -1:-1:-1"},
    {"99999999999999/5/2007 10:00", false, true, nullptr},  // read without overflow checks
};

std::string Show(const DateTime& moment) {
  char text[64];
  snprintf(text, sizeof(text), "%d/%d/%02d %02d:%02d:%02d", moment.month, moment.day, moment.year, moment.hour,
           moment.minute, moment.second);
  return text;
}

// Each text is copied into a buffer of exactly its size, so a read past its end shows under the
// sanitizer build.
TEST(ParseDateTime, ReadsTheDateAndTime) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(std::string("'") + c.text + "'" + (c.dayFirst ? " day first" : ""));
    std::vector<char> text(c.text, c.text + strlen(c.text) + 1);
    DateTime moment;
    EXPECT_EQ(c.result, ParseDateTimeAt(moment, text.data(), c.dayFirst, kYear, kZone));
    if (c.expected) {
      EXPECT_EQ(c.expected, Show(moment));
    }
  }
}

TEST(ParseDateTime, ANullTextGivesNothing) {
  DateTime moment;
  moment.SetDate(1, 1, 2000);
  EXPECT_FALSE(ParseDateTime(moment, nullptr, false));
  EXPECT_EQ(0, moment.dayNumber);
  EXPECT_EQ(-1, moment.hour);
}

TEST(ParseDateTime, ReadsWhatTheDefaultFormatWrites) {
  DateTime now = Now();
  DateTime back;
  ASSERT_TRUE(ParseDateTime(back, Format(now, nullptr).Text(), false));
  EXPECT_EQ(0, CompareDateTimes(now, back));
}

}  // namespace
