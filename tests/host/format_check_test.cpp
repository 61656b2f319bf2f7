// tests/host/format_check_test.cpp: which archive texts may serve as a format for one number.
#include "archive/format_check.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* format;
  bool accepted;
};

const Case kCases[] = {
    {"", true},
    {"No conversion at all", true},
    {"Error code: %d", true},
    {"100%% sure, code %d", true},
    {"%d%%", true},
    {"%d and %d", false},
    {"Code %s", false},
    {"Code %x", false},
    {"Width %5d", false},
    {"Ends in %", false},
};

TEST(FormatCheck, AcceptsAtMostOnePlainNumber) {
  for (const Case& c : kCases) EXPECT_EQ(TakesAtMostOneNumber(c.format), c.accepted) << c.format;
  EXPECT_FALSE(TakesAtMostOneNumber(nullptr));
}

}  // namespace
