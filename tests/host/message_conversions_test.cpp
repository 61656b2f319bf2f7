// tests/host/message_conversions_test.cpp: the builder's refusal of message texts whose conversions
// do not match their numbers, and its wording.
#include "builder/message_conversions.h"

#include <gtest/gtest.h>

#include "builder/default_messages.h"

namespace {

// Checks how the builder treats message texts, some of which later serve as formats.
// MessageConversionFault compares the conversions in a text with the values its message number
// receives and returns an empty string or a sentence on the mismatch. StoredMessageText gives the
// form to be stored, which depends on whether the message takes values. The last test puts each
// default text through the same check.
TEST(MessageConversions, TextsAreCheckedAgainstTheirNumbers) {
  struct Case {
    int32_t number;
    const char* text;
    bool accepted;
  };
  // Kind, count and order must all match: 19 takes %s, %c, %s in that sequence. Width and
  // precision are allowed, but %*s would use up another argument. In "100% sure, %s" the blank is
  // a printf flag, so "% s" would take the only value. Messages without values may hold single
  // percent signs.
  const Case kCases[] = {
      {12, "%s is required.", true},    {12, "%-20s is required.", true},
      {12, "%.40s is required.", true}, {12, "It is required.", false},
      {12, "%s and %s", false},         {12, "%d is required.", false},
      {12, "%ls is required.", false},  {12, "%*s is required.", false},
      {13, "Error %d", true},           {13, "Error %i", false},
      {16, "Drive %c:", true},          {19, "%s on %c:, %s free", true},
      {19, "%s on %s, %c free", false}, {19, "%s on %c:", false},
      {26, "Disk %d in %c:", true},     {26, "%c: disk %d", false},
      {8, "Working...", true},          {8, "50% done", true},
      {8, "50%% done", true},           {8, "100%", true},
      {42, "Done: %s", true},           {63, "", true},
      {40, "Problems: 100% sure, %s", false}, {40, "Problems: 100%% sure, %s", true},
  };
  for (const Case& c : kCases) {
    std::string fault = MessageConversionFault(c.number, c.text);
    EXPECT_EQ(fault.empty(), c.accepted) << c.number << " \"" << c.text << "\": " << fault;
    if (!c.accepted) {
      // The sentence must name the message, or the faulty text could not be found among the
      // others.
      EXPECT_NE(fault.find("message " + std::to_string(c.number)), std::string::npos) << fault;
    }
  }
}

TEST(MessageConversions, TheFaultSaysWhatTheNumberReceives) {
  EXPECT_EQ(MessageConversionFault(12, "missing"),
            "message 12 receives one %s, but its text has none (write a percent sign meant as text "
            "as %%)");
  EXPECT_EQ(MessageConversionFault(19, "%s"),
            "message 19 receives %s, %c, %s, but its text has %s (write a percent sign meant as "
            "text as %%)");
  EXPECT_EQ(MessageConversionFault(40, "%d%%"),
            "message 40 receives one %s, but its text has %d (write a percent sign meant as text "
            "as %%)");
  // Positions count from zero: %d is at 5, %c at 11 and the lone sign at 15.
  EXPECT_EQ(MessageConversionFault(26, "Disk %d in %c: %"),
            "message 26: a percent sign at position 15 begins no conversion (write a percent sign "
            "meant as text as %%)");
}

TEST(MessageConversions, OnlyAMessageWithoutValuesIsStoredWithSinglePercentSigns) {
  EXPECT_EQ(StoredMessageText(42, "Installed 100%% of the files"), "Installed 100% of the files");
  // Pairs are halved once, from left to right, so four signs become two. Message 42 receives no
  // values; 40 and 13 do, and keep their pairs for the formatting to reduce.
  EXPECT_EQ(StoredMessageText(42, "100% done, 50%%%% left, %"), "100% done, 50%% left, %");
  EXPECT_EQ(StoredMessageText(42, "%s stays"), "%s stays");
  EXPECT_EQ(StoredMessageText(40, "100%% sure: %s"), "100%% sure: %s");
  EXPECT_EQ(StoredMessageText(13, "Code %d, 100%%"), "Code %d, 100%%");
}

TEST(MessageConversions, EveryDefaultTextMatchesItsNumber) {
  for (int32_t n = 0; n < kDefaultMessageCount; ++n) {
    EXPECT_EQ(MessageConversionFault(n, DefaultMessageText(n)), "") << n;
  }
  EXPECT_EQ(DefaultMessageText(63), "");
  EXPECT_EQ(DefaultMessageText(64), "");
  // The count itself is one past the last number and gives empty text.
  EXPECT_EQ(DefaultMessageText(kDefaultMessageCount), "");
}

}  // namespace
