// tests/host/number_text_test.cpp: integer, real, ordinal, size and word texts of numbers.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the functions that write numbers as digits, rounded decimals, sizes and English words.
// Text copies a String into a std::string, so that comparisons go by content and failures print
// readably. The tables concentrate on the places where a rule changes: the ends of the integer
// ranges, the steps between units and the irregular words.
std::string Text(const String& s) { return s.Text(); }

TEST(IntText, WritesTheWholeRange) {
  EXPECT_EQ("0", Text(IntText(0)));
  // The lowest value has no positive counterpart in its own type, so its digits cannot come from
  // simple negation.
  EXPECT_EQ("-2147483648", Text(IntText(INT32_MIN)));
  EXPECT_EQ("2147483647", Text(IntText(INT32_MAX)));
  EXPECT_EQ("0", Text(Int64Text(0)));
  EXPECT_EQ("-1", Text(Int64Text(-1)));
  EXPECT_EQ("-9223372036854775808", Text(Int64Text(INT64_MIN)));
  EXPECT_EQ("9223372036854775807", Text(Int64Text(INT64_MAX)));
}

TEST(RealText, FixedOrTrimmedDecimals) {
  struct Case {
    // A precision of -1 drops trailing zeros and a bare point, so 3.0 gives "3", and 1e-7 is too
    // small to leave a digit. From 0 up, the number of decimals is fixed and the value rounded:
    // 0.126 with 2 gives "0.13".
    double value;
    int32_t precision;
    const char* expected;
  } cases[] = {
      {2.5, -1, "2.5"},   {3.0, -1, "3"},      {2.5, 3, "2.500"}, {100.0, -1, "100"},
      {0.0, -1, "0"},     {-1.25, -1, "-1.25"}, {1e-7, -1, "0"},   {2.75, 0, "3"},
      {0.126, 2, "0.13"}, {1234.5678, -1, "1234.5678"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Text(RealText(c.value, c.precision))) << c.value;
}

TEST(OrdinalText, EnglishSuffixes) {
  struct Case {
    // 11, 12 and 13 take "th", although 21, 22 and 23 follow their last digit.
    int32_t n;
    const char* expected;
  } cases[] = {{1, "1st"},    {2, "2nd"},    {3, "3rd"},    {4, "4th"},    {11, "11th"},
               {12, "12th"},  {13, "13th"},  {20, "20th"},  {21, "21st"},  {22, "22nd"},
               {23, "23rd"},  {31, "31st"},  {0, "0th"},    {111, "111st"}, {-1, "-1th"}};
  for (const Case& c : cases) EXPECT_EQ(c.expected, Text(OrdinalText(c.n)));
}

TEST(SizeText, BytesThenPowersOf1024) {
  struct Case {
    // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it is
    // divided by 1024 and 1023.999 is shown as "1024.00 KB". TB is the largest unit, so 2^50 bytes
    // stay at "1024.00 TB". Negative sizes are below 1,024 and count as bytes.
    int64_t bytes;
    const char* expected;
  } cases[] = {
      {0, "0 bytes"},
      {1023, "1023 bytes"},
      {-5, "-5 bytes"},
      {INT64_MIN, "0 bytes"},  // only the low 32 bits are shown below 1,024
      {1024, "1.00 KB"},
      {1048575, "1024.00 KB"},
      {1572864, "1.50 MB"},
      {int64_t{1} << 30, "1.00 GB"},
      {(int64_t{1} << 40) - 1, "1024.00 GB"},
      {int64_t{5} << 40, "5.00 TB"},
      {int64_t{1} << 50, "1024.00 TB"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Text(SizeText(c.bytes))) << c.bytes;
}

TEST(NumberWords, CardinalAndOrdinal) {
  struct Case {
    int32_t n;
    const char* cardinal;
    // Only the last word takes the ordinal form, also behind a hyphen: "twenty-one" becomes
    // "twenty-first". Words in "y" change to "ieth", and five, eight, nine and twelve have
    // irregular spellings.
    const char* ordinal;
  } cases[] = {
      {0, "zero", "zeroth"},
      {1, "one", "first"},
      {2, "two", "second"},
      {3, "three", "third"},
      {5, "five", "fifth"},
      {8, "eight", "eighth"},
      {9, "nine", "ninth"},
      {11, "eleven", "eleventh"},
      {12, "twelve", "twelfth"},
      {18, "eighteen", "eighteenth"},
      {20, "twenty", "twentieth"},
      {21, "twenty-one", "twenty-first"},
      {30, "thirty", "thirtieth"},
      {31, "thirty-one", "thirty-first"},
      {100, "one hundred", "one hundredth"},
      {2007, "two thousand seven", "two thousand seventh"},
      {1999, "one thousand nine hundred ninety-nine", "one thousand nine hundred ninety-ninth"},
      {1000000, "one million", "one millionth"},
      {-15, "minus fifteen", "minus fifteenth"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cardinal, Text(NumberWords(c.n)));
    EXPECT_EQ(c.ordinal, Text(OrdinalWords(c.n)));
  }
  // The magnitude 2147483648 is one more than a 32-bit int can hold, yet it must be spelt out in
  // full.
  EXPECT_EQ("minus two billion one hundred forty-seven million four hundred eighty-three thousand six "
            "hundred forty-eight",
            Text(NumberWords(INT32_MIN)));
}

}  // namespace
