// tests/host/conversions_test.cpp: the values each message receives, the reading of a text's
// conversions and the checked formatting that the installer and the builder share.
#include "archive/message_conversions.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/message_format.h"

namespace {

// Checks how message texts are matched against the values they will be given, so that a text never
// consumes a value of the wrong kind. A message number maps to a string of conversion letters, a
// text is read into such letters up to its first fault, and formatting goes ahead only if the two
// agree. This helper copies by length, so the comparisons see the whole string.
std::string Text(const String& s) { return std::string(s.Text(), s.Length()); }

TEST(Conversions, EachNumberReceivesItsValues) {
  for (int32_t n : {10, 12, 18, 22, 23, 38, 40, 56, 59, 61, 73})
    EXPECT_STREQ(MessageConversions(n), "s") << n;
  EXPECT_STREQ(MessageConversions(13), "d");
  EXPECT_STREQ(MessageConversions(16), "c");
  EXPECT_STREQ(MessageConversions(19), "scs");
  EXPECT_STREQ(MessageConversions(26), "dc");
  for (int32_t n : {-1, 0, 8, 29, 32, 36, 42, 54, 62, 78, 500})
    EXPECT_STREQ(MessageConversions(n), "") << n;
}

// Letters must agree in kind, order and count. Flags, width and precision are accepted, while a
// star is refused because it would consume an extra argument, and length modifiers are refused
// too. A null text fails even when no letters are expected.
TEST(Conversions, MustMatchExactly) {
  struct Case {
    const char* format;
    const char* letters;
    bool matches;
  };
  const Case cases[] = {
      {"%s", "s", true},          {"Drive %c: is gone", "c", true},
      {"100%% of %s", "s", true}, {"%s on %c: leaves %s", "scs", true},
      {"no value", "", true},     {"no value", "s", false},
      {"%s and %s", "s", false},  {"%d", "s", false},
      {"%-12s|", "s", true},      {"%.3s", "s", true},
      {"%*s", "s", false},        {"%ls", "s", false},
      {"%s", "scs", false},       {"ends in %", "", false},
      {"Error code: %d", "d", true}, {"%d%%", "d", true},
      {"%d and %d", "d", false},  {"Code %x", "d", false},
      {"Width %5d", "d", true},   {"ends in %5", "", false},
      {"", "", true},             {nullptr, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasConversions(c.format, c.letters), c.matches)
        << (c.format ? c.format : "(null)") << " / " << c.letters;
  }
}

TEST(Conversions, ReadingStopsAtTheFirstFault) {
  ConversionList list = ReadConversions("%s, 100%%, %c then %*d and %s");
  EXPECT_EQ(Text(list.letters), "sc");
  // The fault position is the index of the percent sign that opens the bad conversion, and the %s
  // after it is not collected.
  EXPECT_EQ(list.faultAt, 19);
  EXPECT_EQ(list.faultLetter, '*');
  list = ReadConversions("%hd");
  EXPECT_EQ(list.faultAt, 0);
  EXPECT_EQ(list.faultLetter, 'h');
  list = ReadConversions("50%");
  EXPECT_EQ(list.faultAt, 2);
  // A zero letter means the text ended inside the conversion.
  EXPECT_EQ(list.faultLetter, 0);
  list = ReadConversions(nullptr);
  EXPECT_EQ(list.faultAt, -1);
  EXPECT_TRUE(list.letters.IsEmpty());
}

TEST(Conversions, OnlyAMatchingTextIsFormatted) {
  EXPECT_EQ(Text(FormatChecked("Error code: %d", "d", 7)), "Error code: 7");
  // A text without conversions is accepted although a value is supplied, and %% still becomes one
  // percent sign. A mismatched text comes back unchanged.
  EXPECT_EQ(Text(FormatChecked("100%% broken", "d", 7)), "100% broken");
  EXPECT_EQ(Text(FormatChecked("%s%s%n", "d", 7)), "%s%s%n");
  EXPECT_EQ(Text(FormatChecked(nullptr, "d", 7)), "");
}

}  // namespace
