// tests/host/file_version_test.cpp: tidying version texts and the order of versions.
#include "core/file_version.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks CompareVersions, which orders two version texts, and TidyVersionText, which rewrites a
// String in place, padded or not. Sign reduces a comparison to -1, 0 or 1, so the table fixes the
// direction of a result and not its size. Each row is compared both ways round, which covers the
// mirrored case. The padded form that tidying produces is also an input to the comparison, which
// must find it equal to the short form.
int Sign(int value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

TEST(CompareVersions, NumbersThenLengthThenSuffix) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"1.2.10", "1.2.9", 1},
      {"1.2", "1.2.0", -1},
      {"1.0a", "1.0", 1},
      {"2.0", "0000000002.0000000000", 0},
      {".5", "0.5", 0},
      {"10", "9", 1},
      {"1.2.3", "1.2", 1},
      {"1,2", "1.2", 0},
      {"1.0A", "1.0a", -1},  // letter case counts
      {"1b2", "1a3", -1},    // the numbers decide before the suffix
      {"1a.2b", "1b.2a", 1},  // the last letter is the suffix
      {"a", "b", -1},
      {"", "", 0},
      {nullptr, nullptr, 0},
      {"1", nullptr, 1},
      {"4294967295", "4294967294", 1},
      {"0000000005.0000000001.0000002600.0000002180", "5.1.2600.2180", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.sign, Sign(CompareVersions(c.a, c.b))) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
    EXPECT_EQ(-c.sign, Sign(CompareVersions(c.b, c.a)));
  }
}

TEST(CompareVersions, VeryLongDigitRunsAreReadWithoutOverrun) {
  // 300 digits fit no integer type. Equal runs must still compare equal, and the ".1" after the
  // run must still be reached and make the text greater.
  std::string digits(300, '9');
  EXPECT_EQ(0, CompareVersions(digits.c_str(), digits.c_str()));
  std::string longer = digits + ".1";
  EXPECT_GT(CompareVersions(longer.c_str(), digits.c_str()), 0);
}

TEST(TidyVersionText, CommasBlanksCaseAndPadding) {
  struct Case {
    const char* raw;
    // With normalise set, each part is filled with zeros to ten characters and letters become
    // capitals: "0 beta" loses its blank, becomes "0BETA" and then "000000BETA". An eleven-digit
    // part is kept whole. Text of blanks alone ends up empty, while "." counts as two empty parts.
    bool normalise;
    const char* expected;
  } cases[] = {
      {"5, 1, 2600, 2180", true, "0000000005.0000000001.0000002600.0000002180"},
      {"5, 1, 2600, 2180", false, "5.1.2600.2180"},
      {"1.0 beta", true, "0000000001.000000BETA"},
      {"1.0 beta", false, "1.0beta"},
      {"12345678901.2", true, "12345678901.0000000002"},
      {"1.", true, "0000000001.0000000000"},
      {".", true, "0000000000.0000000000"},
      {" \t\r\n", true, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    String text(c.raw);
    TidyVersionText(text, c.normalise);
    EXPECT_EQ(c.expected, std::string(text.Text())) << c.raw;
  }
}

}  // namespace
