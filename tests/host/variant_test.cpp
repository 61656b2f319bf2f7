// tests/host/variant_test.cpp: Variant's kinds and the conversions the registry operations use.
#include "core/variant.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

// Checks a Variant by putting in one value and reading it back through the conversions, with no
// state shared between the tests. A Variant holds nothing, an integer (signed or unsigned), a real
// or text, and the same content may answer differently to ToBool, ToInt32, ToText and IsZero. The
// last two tests change a value in place, by ChangeToUnsigned32 and by SetText or SetTextBuffer.
TEST(VariantTest, TextToBoolean) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {"", false},      {"  ", false},   {"0", false},     {" 0\t", false}, {"n", false},
      {"NO", false},    {"f", false},    {"False", false}, {"1", true},     {"yes", true},
      {"00", true},     {"nope", true},  {" x ", true},    {"-1", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Variant(c.text).ToBool(), c.expected) << "'" << c.text << "'";
  }
}

TEST(VariantTest, NumbersToBooleanAndInteger) {
  EXPECT_FALSE(Variant().ToBool());
  EXPECT_FALSE(Variant(0).ToBool());
  EXPECT_TRUE(Variant(-5).ToBool());
  Variant real;
  real.SetReal(0.25);
  EXPECT_TRUE(real.ToBool());
  EXPECT_EQ(real.ToInt32(), 0);
  real.SetReal(-7.9);
  // Reals lose their fraction toward zero: -7.9 gives -7, where rounding down would give -8.
  EXPECT_EQ(real.ToInt32(), -7);
  Variant wide;
  wide.SetInteger(0x1234567890LL);
  // A wide integer keeps its low 32 bits, so the leading 0x12 is dropped.
  EXPECT_EQ(wide.ToInt32(), 0x34567890);
  EXPECT_EQ(Variant().ToInt32(), 0);
}

TEST(VariantTest, TextToInteger) {
  EXPECT_EQ(Variant("42").ToInt32(), 42);
  EXPECT_EQ(Variant("-17abc").ToInt32(), -17);
  EXPECT_EQ(Variant("+8").ToInt32(), 8);
  EXPECT_EQ(Variant("abc").ToInt32(), 0);
  EXPECT_EQ(Variant("").ToInt32(), 0);
  // 4294967295 is 2^32 - 1; its 32 set bits read as a signed number are -1.
  EXPECT_EQ(Variant("4294967295").ToInt32(), -1);
}

TEST(VariantTest, ToText) {
  EXPECT_EQ(Bytes(Variant(String("a\0b", 3)).ToText()), std::string("a\0b", 3));
  EXPECT_EQ(Bytes(Variant(-2147483647 - 1).ToText()), "-2147483648");
  EXPECT_EQ(Bytes(Variant(0).ToText()), "0");
  Variant dword;
  dword.SetUnsigned(0xFFFFFFFFu);
  EXPECT_EQ(Bytes(dword.ToText()), "4294967295");
  EXPECT_EQ(Bytes(Variant().ToText()), "");
}

TEST(VariantTest, IsZero) {
  EXPECT_TRUE(Variant().IsZero());
  EXPECT_TRUE(Variant(0).IsZero());
  EXPECT_TRUE(Variant("").IsZero());
  // IsZero on text asks whether it is empty, so "0" is not zero here although ToBool calls it
  // false.
  EXPECT_FALSE(Variant("0").IsZero());
  EXPECT_FALSE(Variant(3).IsZero());
  Variant real;
  real.SetReal(0);
  EXPECT_TRUE(real.IsZero());
}

TEST(VariantTest, ChangeToUnsigned32KeepsTheNumberTheTextHolds) {
  Variant value("4000000000");
  value.ChangeToUnsigned32();
  EXPECT_TRUE(value.IsUnsigned());
  // 4000000000 is above the signed maximum of 2147483647, so ToInt32 returns a negative number and
  // the cast brings the same bits back.
  EXPECT_EQ(static_cast<uint32_t>(value.ToInt32()), 4000000000u);
  EXPECT_EQ(Bytes(value.ToText()), "4000000000");

  Variant none("none");
  none.ChangeToUnsigned32();
  EXPECT_TRUE(none.IsInteger());
  EXPECT_TRUE(none.IsZero());
}

TEST(VariantTest, SetTextFromItsOwnText) {
  Variant value("self");
  // The argument is the variant's own text, so the old characters must outlive the assignment.
  value.SetText(value.Text());
  EXPECT_EQ(Bytes(value.Text()), "self");
  char* buffer = value.SetTextBuffer(3);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(value.Text().Length(), 3);
  // A zero length yields no buffer, yet the variant still becomes (empty) text.
  EXPECT_EQ(value.SetTextBuffer(0), nullptr);
  EXPECT_TRUE(value.IsText());
  EXPECT_TRUE(value.Text().IsEmpty());
}

}  // namespace
