// tests/host/text_find_test.cpp: the text finder with each of its option flags, on Strings and on
// exactly sized buffers (so a read past the end shows under the sanitizer build).
#include "core/text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string.h"

namespace {

const int32_t kAll = String::kAll;

// Texts are std::string so that both tests can take the exact size; expected is the position
// found, or -1.
struct FindCase {
  std::string text;
  std::string pattern;
  int32_t start;
  uint32_t flags;
  int32_t expected;
};

// Names the failing row, since both tests loop over one shared table.
std::string Describe(const FindCase& c) {
  return "'" + c.text + "' / '" + c.pattern + "' start " + std::to_string(c.start) + " flags " +
         std::to_string(c.flags);
}

// Forwards, a match may begin at start; backwards it has to begin before it, so "aXa" from 2 finds
// the 'a' at 0. With kFindReturnEnd the result is the position plus the match length: "bc" in
// "abcd" gives 1 + 2 = 3, and a set match counts as one character. Digits and underscores are word
// characters, so "9cat" and "CAT_x" hold no whole word "cat".
const FindCase kFindCases[] = {
    // Start positions, forwards and backwards.
    {"abc", "b", 5, 0, -1},
    {"abc", "b", -3, 0, 1},
    {"abc", "b", 1, 0, 1},
    {"abc", "b", 2, 0, -1},
    {"abc", "b", kAll, 0, -1},
    {"aXa", "a", kAll, kFindBackwards, 2},
    {"aXa", "a", 2, kFindBackwards, 0},
    {"aXa", "a", 1, kFindBackwards, 0},
    {"aXa", "a", 0, kFindBackwards, -1},
    {"aXa", "a", -7, kFindBackwards, -1},
    {"aXa", "a", INT32_MIN, kFindBackwards, -1},
    {"abcabc", "bc", kAll, kFindBackwards, 4},
    // Patterns that cannot match.
    {"abc", "", 0, 0, -1},
    {"", "a", 0, 0, -1},
    {"ab", "abc", 0, 0, -1},
    {"ab", "abc", kAll, kFindBackwards, -1},
    {"abc", "c", 0, 0, 2},
    // Case.
    {"ABC", "b", 0, 0, -1},
    {"ABC", "b", 0, kFindIgnoreCase, 1},
    {"a[b", "[", 0, kFindIgnoreCase, 1},
    // Whole words; bytes 128-255 are word characters only with kFindHighIsWord.
    {"concat cat", "cat", 0, kFindWholeWord, 7},
    {"CAT_x Cat", "cat", 0, kFindWholeWord | kFindIgnoreCase, 6},
    {"cat", "cat", 0, kFindWholeWord, 0},
    {"cats", "cat", 0, kFindWholeWord, -1},
    {"9cat", "cat", 0, kFindWholeWord, -1},
    {"(cat)", "cat", 0, kFindWholeWord, 1},
    {"caf\xe9 caf", "caf", 0, kFindWholeWord, 0},
    {"caf\xe9 caf", "caf", 0, kFindWholeWord | kFindHighIsWord, 5},
    {"\xe9" "caf", "caf", 0, kFindWholeWord | kFindHighIsWord, -1},
    {"cat cat x", "cat", kAll, kFindWholeWord | kFindBackwards, 4},
    // Wildcards.
    {"abcd", "b?d", 0, 0, -1},
    {"abcd", "b?d", 0, kFindWildcard, 1},
    {"abcd", "????", 0, kFindWildcard, 0},
    {"abcd", "?????", 0, kFindWildcard, -1},
    {"xB?D", "b?d", 0, kFindWildcard | kFindIgnoreCase, 1},
    // Quoted stretches are passed over, quotes included.
    {"a\"x\"x", "x", 0, kFindSkipQuoted, 4},
    {"a\"x\"x", "x", 0, 0, 2},
    {"a\"x\"x", "\"", 0, kFindSkipQuoted, -1},
    {"a\"xx", "x", 0, kFindSkipQuoted, -1},
    {"x\"x\"a", "x", kAll, kFindSkipQuoted | kFindBackwards, 0},
    {"\"ab\"ab", "ab", 0, kFindSkipQuoted, 4},
    // The position after the match.
    {"abcd", "bc", 0, kFindReturnEnd, 3},
    {"abcabc", "bc", kAll, kFindReturnEnd | kFindBackwards, 6},
    {"abcd", "bc", 0, kFindReturnEnd | kFindIgnoreCase, 3},
    // Sets of characters.
    {"hello world", "ow", 0, kFindCharSet, 4},
    {"HELLO", "l", 0, kFindCharSet | kFindIgnoreCase, 2},
    {"hello", "lo", kAll, kFindCharSet | kFindBackwards, 4},
    {"hello", "xyz", 0, kFindCharSet, -1},
    {"a,b", ",", 0, kFindCharSet | kFindReturnEnd, 2},
    {"ab cd", "bd", 0, kFindCharSet | kFindWholeWord, -1},
    {"ab d", "bd", 0, kFindCharSet | kFindWholeWord, 3},
};

// Patterns go in as C strings, so this run also covers the finder measuring the pattern's length
// itself.
TEST(Find, OnAString) {
  for (const FindCase& c : kFindCases) {
    String where(c.text.data(), static_cast<int32_t>(c.text.size()));
    EXPECT_EQ(c.expected, Find(where, c.pattern.c_str(), c.start, c.flags)) << Describe(c);
  }
}

// Neither vector has a terminator after its last character. Code that relies on finding one, for a
// word boundary at the end or for the pattern's length, reads outside the allocation.
TEST(Find, OnAnExactlySizedBuffer) {
  for (const FindCase& c : kFindCases) {
    std::vector<char> data(c.text.begin(), c.text.end());
    std::vector<char> pattern(c.pattern.begin(), c.pattern.end());
    EXPECT_EQ(c.expected, FindInBytes(data.data(), static_cast<int32_t>(data.size()), pattern.data(),
                                       static_cast<int32_t>(pattern.size()), c.start, c.flags))
        << Describe(c);
  }
}

// Null or empty input and negative lengths give -1 and are not errors. A null pattern is refused
// even when a length of 3 comes with it, and so is a null text with a length of 5.
TEST(Find, NullPatternsAndTextsFindNothing) {
  String where("abc");
  EXPECT_EQ(-1, Find(where, nullptr));
  EXPECT_EQ(-1, Find(where, nullptr, 3, 0, 0));
  EXPECT_EQ(-1, Find(String(), "a"));
  EXPECT_EQ(-1, FindInBytes(nullptr, 5, "a", 1, 0, 0));
  EXPECT_EQ(-1, FindInBytes("abc", -1, "a", 1, 0, 0));
  EXPECT_EQ(-1, Find(where, "a", 0, 0, 0));
  EXPECT_EQ(-1, Find(where, "a", -2, 0, 0));
}

TEST(Find, ExplicitPatternLengthsMayHoldZeroBytes) {
  // The length is passed because a text measured up to its first zero would be just "xa".
  String where("xa\0b", 4);
  EXPECT_EQ(1, Find(where, "a\0b", 3, 0, 0));
  EXPECT_EQ(1, Find(where, "a\0b", 3, 0, kFindIgnoreCase));
  // With kAll the pattern is measured, so the whole "abc" is searched for, and it does not occur.
  EXPECT_EQ(-1, Find(where, "abc", kAll, 0, 0));
  EXPECT_EQ(1, Find(where, "abc", 1, 0, 0));  // only the first byte of the pattern
  // The 'b' follows a letter, so it is no whole word; in the next line a space precedes it, and
  // the end of the text serves as the other boundary.
  EXPECT_EQ(-1, Find(String("ab"), "b", 1, 0, kFindWholeWord));
  EXPECT_EQ(2, Find(String("a b"), "b", 1, 0, kFindWholeWord));  // nothing after the end
}

// CutAtText hands its flags on to the finder, so ".exe" matches ".EXE". The returned tail keeps
// the text's own spelling.
TEST(Find, CutAtTextUsesTheFinderFlags) {
  String where("path\\Name.EXE");
  EXPECT_EQ(".EXE", std::string(where.CutAtText(".exe", kFindIgnoreCase).Text()));
  EXPECT_EQ("path\\Name", std::string(where.Text()));
}

}  // namespace
