// tests/host/string_extract_test.cpp: String's extraction, number readers and byte access.
#include <gtest/gtest.h>

#include <string>

#include "core/string.h"
#include "tests/host/string_test_util.h"

namespace {

// CopyRange fills another String, Substring leaves its source alone, and Cut removes what it
// returns. A negative start is clamped to 0 and does not count from the end, so -4 with a count of
// 2 yields "01".
TEST(StringExtract, CopyRangeSubstringAndCut) {
  String s("0123456789");
  String dest("stale");
  EXPECT_TRUE(s.CopyRange(dest, 2, 3));
  EXPECT_EQ("234", Bytes(dest));
  EXPECT_TRUE(s.CopyRange(dest, -4, 2));
  EXPECT_EQ("01", Bytes(dest));
  // Start 10 equals the length, so nothing can be copied; dest must still satisfy the buffer and
  // terminator rules after the refusal.
  EXPECT_FALSE(s.CopyRange(dest, 10, 1));
  EXPECT_TRUE(WellFormed(dest));
  EXPECT_FALSE(s.CopyRange(dest, 3, 0));
  // Source and destination are one object here, so releasing the destination's buffer before
  // copying would lose the text.
  EXPECT_TRUE(s.CopyRange(s, 5, String::kAll));  // into itself
  EXPECT_EQ("56789", Bytes(s));

  s = "0123456789";
  EXPECT_EQ("789", Bytes(s.Substring(7)));
  EXPECT_EQ("", Bytes(s.Substring(20)));
  EXPECT_EQ("345", Bytes(s.Cut(3, 3)));
  EXPECT_EQ("0126789", Bytes(s));
  // The start moves up to 0 but the count stays 2, so two characters go, not one.
  EXPECT_EQ("01", Bytes(s.Cut(-1, 2)));
  EXPECT_EQ("26789", Bytes(s));
  EXPECT_EQ("", Bytes(s.Cut(9, 1)));
  EXPECT_EQ("26789", Bytes(s));
}

TEST(StringExtract, CutAtText) {
  String s("path\\to\\file.txt");
  // The cut runs from the start of the match to the end of the text, and what stood before the
  // match stays in s.
  EXPECT_EQ("\\file.txt", Bytes(s.CutAtText("\\file")));
  EXPECT_EQ("path\\to", Bytes(s));
  EXPECT_EQ("", Bytes(s.CutAtText("\\TO")));
  EXPECT_EQ("\\to", Bytes(s.CutAtText("\\TO", 1)));  // the finder's ignore-case flag
  EXPECT_EQ("path", Bytes(s));
  EXPECT_EQ("", Bytes(s.CutAtText("missing")));
  // An empty pattern counts as not found; if it matched at 0, the whole text would be cut away.
  EXPECT_EQ("", Bytes(s.CutAtText("")));
  EXPECT_EQ("path", Bytes(s));
}

TEST(StringExtract, TokensAndFirstCharacter) {
  String s("key=value=more");
  // The delimiter is dropped along with the token, and a later '=' stays in the remainder.
  EXPECT_EQ("key", Bytes(s.TakeToken('=')));
  EXPECT_EQ("value=more", Bytes(s));
  s = "novalue";
  EXPECT_EQ("novalue", Bytes(s.TakeToken('=')));
  EXPECT_TRUE(WellFormed(s));
  // A leading delimiter gives an empty token but is still consumed, so a loop over tokens moves
  // forward.
  s = "=x";
  EXPECT_EQ("", Bytes(s.TakeToken('=')));
  EXPECT_EQ("x", Bytes(s));

  s = "name;rest";
  EXPECT_TRUE(s.TruncateAtChar(';'));
  EXPECT_EQ("name", Bytes(s));
  EXPECT_FALSE(s.TruncateAtChar(';'));

  EXPECT_EQ('n', s.PopFirst());
  EXPECT_EQ("ame", Bytes(s));
  String empty;
  EXPECT_EQ(0, empty.PopFirst());
}

// A pair of two different break characters, "\r\n" or "\n\r", is one line end, while "\n\n" is
// two. A zero byte ends a line by itself and does not pair with a following "\n". Text without a
// line end is popped whole.
TEST(StringExtract, PopLineTable) {
  struct Row {
    std::string text;
    std::string line, lineWithEnd, rest;
  } rows[] = {
      {"one\n\rtwo", "one", "one\n\r", "two"},
      {"one\r\n\r\ntwo", "one", "one\r\n", "\r\ntwo"},
      {"one\n\ntwo", "one", "one\n", "\ntwo"},
      {"one\rtwo", "one", "one\r", "two"},
      {std::string("one\0two", 7), "one", std::string("one\0", 4), "two"},
      {std::string("one\0\ntwo", 8), "one", std::string("one\0", 4), "\ntwo"},
      {"last", "last", "last", ""},
      {"\n", "", "\n", ""},
      {"", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Built from pointer and size because the rows with embedded zero bytes would otherwise be cut
    // at the first one.
    String a(row.text.data(), static_cast<int32_t>(row.text.size()));
    String b(a);
    EXPECT_EQ(row.line, Bytes(a.PopLine()));
    EXPECT_EQ(row.rest, Bytes(a));
    EXPECT_EQ(row.lineWithEnd, Bytes(b.PopLineWithEnd()));
    EXPECT_EQ(row.rest, Bytes(b));
    EXPECT_TRUE(WellFormed(a));
  }
}

// A doubled quote inside the item stands for one quote, and an unclosed item runs to the end of
// the text. When pos is outside the text or not on a quote, the result is empty and the text is
// unchanged.
TEST(StringExtract, PopQuotedTable) {
  struct Row {
    const char* text;
    int32_t pos;
    const char* item;
    const char* rest;
  } rows[] = {
      {"\"say \"\"hi\"\"\" rest", 0, "say \"hi\"", " rest"},
      {"a \"b c\" d", 2, "b c", "a  d"},
      {"a \"open", 2, "open", "a "},
      {"\"\"", 0, "", ""},
      {"\"\"\"\"", 0, "\"", ""},          // a doubled quote inside
      {"x\"y\"", 0, "", "x\"y\""},        // not a quote at pos
      {"\"y\"", 5, "", "\"y\""},
      {"\"y\"", -1, "", "\"y\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    String s(row.text);
    EXPECT_EQ(row.item, Bytes(s.PopQuoted('"', row.pos)));
    EXPECT_EQ(row.rest, Bytes(s));
  }
}

// The index advances past what was read: "-34" at 3 ends at 6, and a lone sign is consumed though
// it gives 0. An index outside the text gives INT32_MIN and stays put. 4294967297 is 2^32 + 1,
// hence 1.
TEST(StringNumbers, ParseIntAtAdvances) {
  struct Row {
    const char* text;
    int32_t index;
    int32_t value;
    int32_t next;
  } rows[] = {
      {"12,-34", 0, 12, 2},
      {"12,-34", 3, -34, 6},
      {"+7x", 0, 7, 2},
      {"x", 0, 0, 0},
      {"-", 0, 0, 1},
      {"abc", 3, INT32_MIN, 3},
      {"abc", -1, INT32_MIN, -1},
      {"4294967297", 0, 1, 10},  // no overflow check: wraps
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    int32_t index = row.index;
    EXPECT_EQ(row.value, String(row.text).ParseIntAt(index));
    EXPECT_EQ(row.next, index);
  }
}

// FirstInt64 reads through thousands separators while FirstInt stops at the first comma, so the
// same text gives 1234567890123 and 1. The position includes a minus sign or a leading decimal
// point, as in "dot .5", whose integer value is 0.
TEST(StringNumbers, FirstNumbers) {
  struct Row {
    const char* text;
    int32_t position;
    int32_t firstInt;
    int64_t firstInt64;
  } rows[] = {
      {"Version 12.5", 8, 12, 12},
      {"free: 1,234,567,890,123 bytes", 6, 1, 1234567890123LL},
      {"delta -42", 6, -42, -42},
      {"none", -1, 0, 0},
      {"dot .5", 4, 0, 0},
      {"", -1, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    String s(row.text);
    EXPECT_EQ(row.position, s.FindNumber());
    EXPECT_EQ(row.firstInt, s.FirstInt());
    EXPECT_EQ(row.firstInt64, s.FirstInt64());
  }
  EXPECT_EQ(-1, String("a1").FindNumber(2));
  EXPECT_EQ(1, String("a1").FindNumber(-5));
}

TEST(StringNumbers, PlainTextReaders) {
  EXPECT_EQ(-9000000000LL, TextToInt64("-9000000000"));
  EXPECT_EQ(5, TextToInt64("+5z"));
  EXPECT_EQ(0, TextToInt64("z5"));
  EXPECT_EQ(0, TextToInt64(nullptr));
  EXPECT_DOUBLE_EQ(-3.25, TextToDouble("-3.25"));
  EXPECT_DOUBLE_EQ(12, TextToDouble("12."));
  EXPECT_DOUBLE_EQ(0.5, TextToDouble(".5"));
  EXPECT_DOUBLE_EQ(1, TextToDouble("1e5"));  // no exponent
  EXPECT_DOUBLE_EQ(0, TextToDouble(nullptr));
}

TEST(StringBytes, GetAndSetStayInside) {
  String s("\x01\x02\x03\x04\x05", 5);
  // Bytes are read lowest first, so 01 02 03 04 becomes 0x04030201.
  EXPECT_EQ(0x04030201, s.GetInt32(0));
  EXPECT_EQ(0x05040302, s.GetInt32(1));  // the last four bytes
  // Offset 2 would need bytes 2 to 5 of a five-byte text. The failure value -1 is also what four
  // 0xFF bytes read as, so it does not prove a failure.
  EXPECT_EQ(-1, s.GetInt32(2));
  EXPECT_EQ(-1, s.GetInt32(-1));
  EXPECT_EQ(0x0504, s.GetUInt16(3));
  EXPECT_EQ(0xFFFF, s.GetUInt16(4));  // length - 1
  EXPECT_EQ(0xFFFF, s.GetUInt16(-1));
  EXPECT_EQ(0xFFFF, String().GetUInt16(0));

  EXPECT_TRUE(s.SetInt32(1, static_cast<int32_t>(0xAABBCCDDu)));
  EXPECT_EQ(std::string("\x01\xDD\xCC\xBB\xAA", 5), Bytes(s));
  EXPECT_FALSE(s.SetInt32(2, 0));
  EXPECT_TRUE(s.SetUInt16(3, 0x1234));
  EXPECT_FALSE(s.SetUInt16(4, 0));
  EXPECT_FALSE(s.SetUInt16(-1, 0));
  EXPECT_EQ(std::string("\x01\xDD\xCC\x34\x12", 5), Bytes(s));

  EXPECT_TRUE(s.WriteBytes(3, "xy", 2));
  EXPECT_FALSE(s.WriteBytes(4, "xy", 2));
  EXPECT_FALSE(s.WriteBytes(-1, "x", 1));
  EXPECT_FALSE(s.WriteBytes(0, "x", -1));
  // Zero bytes at the very end is a valid write, and the null source does not matter.
  EXPECT_TRUE(s.WriteBytes(5, nullptr, 0));
  EXPECT_EQ(std::string("\x01\xDD\xCCxy", 5), Bytes(s));
}

}  // namespace
