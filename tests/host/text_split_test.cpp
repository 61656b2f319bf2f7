// tests/host/text_split_test.cpp: splitting a text into a list of items with each flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string.h"
#include "core/text_search.h"
#include "core/vector.h"
#include "tests/host/string_test_util.h"

namespace {

// Checks how Split cuts a text into list items under its flags. Each table row holds a text, its
// delimiters, the flags and the items expected; the first test runs the rows and compares both the
// returned count and the items. The text is a std::string so that rows can contain zero bytes. A
// second test shows that Split adds to a list without clearing it.
struct SplitCase {
  std::string text;
  const char* delimiters;
  uint32_t flags;
  std::vector<std::string> items;
};

// Empty items are dropped unless kSplitKeepEmpty is set, when "," gives two of them, though an
// empty text still gives none. Quotes are stripped only as a pair around an item, so a lone quote
// stays. An unclosed quote or a final backslash runs to the end of the text.
const SplitCase kSplitCases[] = {
    {"a,,b,", ",", 0, {"a", "b"}},
    {"a,,b,", ",", kSplitKeepEmpty, {"a", "", "b", ""}},
    {"one\r\ntwo\n\n", nullptr, kSplitKeepEmpty | kSplitAtZero | kSplitLines, {"one", "two", "", ""}},
    {"one\n\rtwo\rthree", nullptr, kSplitLines, {"one", "two", "three"}},
    {"x\r\ny", nullptr, kSplitLines | kSplitKeepDelimiter, {"x\r\n", "y"}},
    {std::string("a\0b", 3), nullptr, kSplitAtZero, {"a", "b"}},
    {std::string("a\0b", 3), nullptr, 0, {std::string("a\0b", 3)}},
    {"abc", nullptr, 0, {"abc"}},
    {"a;b,c", ",;", 0, {"a", "b", "c"}},
    {" a , b ", ",", kSplitTrim, {"a", "b"}},
    {" a , ,b", ",", kSplitTrim, {"a", "b"}},
    {"a,b", ",", kSplitKeepDelimiter, {"a,", "b"}},
    {"a,\"b,c\",d", ",", kSplitSkipQuoted, {"a", "\"b,c\"", "d"}},
    {"a,\"b,c", ",", kSplitSkipQuoted, {"a", "\"b,c"}},
    {"\"a\",b", ",", kSplitStripQuotes, {"a", "b"}},
    {"\",\"a\"", ",", kSplitStripQuotes, {"\"", "a"}},
    {"\"say \"\"hi\"\"\",x", ",", kSplitSkipQuoted | kSplitStripQuotes | kSplitUndoubleQuotes,
     {"say \"hi\"", "x"}},
    {"a\"\"b", ",", kSplitStripQuotes | kSplitUndoubleQuotes, {"a\"\"b"}},
    {" \" a \" ", ",", kSplitTrim | kSplitStripQuotes, {"a"}},
    {"a,,b,c", ",", kSplitDoubledDelimiter, {"a,,b", "c"}},
    {"a\\,b,c", ",", kSplitBackslashEscape, {"a\\,b", "c"}},
    {"\"a\\\"b\",c", ",", kSplitSkipQuoted | kSplitBackslashEscape, {"\"a\\\"b\"", "c"}},
    {"ab\\", ",", kSplitBackslashEscape, {"ab\\"}},
    {"\"ab\\", ",", kSplitSkipQuoted | kSplitBackslashEscape, {"\"ab\\"}},
    {",", ",", 0, {}},
    {",", ",", kSplitKeepEmpty, {"", ""}},
    {"", ",", kSplitKeepEmpty, {}},
};

TEST(Split, GivesTheItems) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE("'" + c.text + "' flags " + std::to_string(c.flags));
    String where(c.text.data(), static_cast<int32_t>(c.text.size()));
    Vector<String> list;
    EXPECT_EQ(static_cast<int32_t>(c.items.size()), Split(where, list, c.delimiters, c.flags));
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.Count(); ++i) items.push_back(Bytes(list[i]));
    EXPECT_EQ(c.items, items);
  }
}

TEST(Split, AppendsToWhatTheListHolds) {
  Vector<String> list;
  list.Append(String("first"));
  // The result counts the items added by this call, 2, not the 3 the list then holds.
  EXPECT_EQ(2, Split(String("a b"), list, " ", 0));
  ASSERT_EQ(3, list.Count());
  EXPECT_EQ("first", Bytes(list[0]));
  EXPECT_EQ("b", Bytes(list[2]));
}

}  // namespace
