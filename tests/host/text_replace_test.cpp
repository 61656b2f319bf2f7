// tests/host/text_replace_test.cpp: removing texts and characters, replacing characters and texts,
// and normalising line ends.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/string.h"
#include "core/text_search.h"
#include "tests/host/string_test_util.h"

namespace {

// Exercises the in-place editing functions of a String: each call changes the text it is given and
// returns how many removals or replacements it made. The tables drive one function per test and
// compare the count and the resulting bytes; most also check that the String is still WellFormed.
// Separate tests cover zero bytes, a replacement that points into the edited text, and reuse of
// the buffer. A last check on ReplaceAll runs it against a simple std::string version on random
// texts.
const int32_t kAll = String::kAll;

String Make(const std::string& text) { return String(text.data(), static_cast<int32_t>(text.size())); }

TEST(RemoveText, RemovesUpToCountFromWhereTheLastRemovalHappened) {
  struct Case {
    const char* text;
    const char* remove;
    int32_t count;
    bool caseSensitive;
    const char* expected;
    int32_t removed;
  } cases[] = {
      {"a-b-c", "-", kAll, true, "abc", 2},
      {"a-b-c", "-", 1, true, "ab-c", 1},
      {"a-b-c", "-", 0, true, "a-b-c", 0},
      {"a-b-c", "-", -1, true, "a-b-c", 0},
      {"xAbxab", "ab", kAll, false, "xx", 2},
      {"xAbxab", "ab", kAll, true, "xAbx", 1},
      {"abbcc", "bc", kAll, true, "abc", 1},  // what joins before the removal is not searched again
      {"aaa", "aa", kAll, true, "a", 1},
      {"abc", "", kAll, true, "abc", 0},
      {"abc", nullptr, kAll, true, "abc", 0},
      {"", "a", kAll, true, "", 0},
      {"line\r\n", "LINE\r\n", 1, false, "", 1},
  };
  // A count of zero or below removes nothing, while kAll removes every match, so kAll must not be
  // confused with -1. An empty or null search text matches nowhere and returns 0 instead of
  // looping.
  for (const Case& c : cases) {
    String where(c.text);
    EXPECT_EQ(c.removed, RemoveText(where, c.remove, c.count, c.caseSensitive)) << c.text;
    EXPECT_EQ(c.expected, Bytes(where)) << c.text;
    EXPECT_TRUE(WellFormed(where));
  }
}

TEST(RemoveChars, WalksAsTheFlagsSay) {
  struct Case {
    const char* text;
    const char* set;
    int32_t start;
    uint32_t flags;
    const char* expected;
    int32_t removed;
  } cases[] = {
      {"a\\b\r\nc\td", "\\\r\n\t", 0, 0, "abcd", 4},
      {"abc", nullptr, 0, 0, "abc", 0},
      {"abc", "", 0, 0, "abc", 0},
      {"abc", "", 0, kRemoveInvertSet, "", 3},
      {"aXbXc", "X", 2, 0, "aXbc", 1},
      {"aXbXc", "X", -5, 0, "abc", 2},
      {"aXbXc", "X", 5, 0, "aXbXc", 0},
      {"XaXbX", "X", 0, kRemoveFirstOnly, "aXbX", 1},
      {"XaXbX", "X", kAll, kRemoveBackwards, "ab", 3},
      {"XaXbX", "X", kAll, kRemoveBackwards | kRemoveFirstOnly, "XaXb", 1},
      {"XaXbX", "X", 2, kRemoveBackwards, "abX", 2},
      {"XaXbX", "X", -1, kRemoveBackwards, "XaXbX", 0},
      {"  ab  ", " ", 0, kRemoveStopAtKept, "ab  ", 2},
      {"  ab  ", " ", kAll, kRemoveBackwards | kRemoveStopAtKept, "  ab", 2},
      {"a1b2", "0123456789", 0, kRemoveInvertSet, "12", 2},
      {"aAbB", "a", 0, kRemoveIgnoreCase, "bB", 2},
      {"aAbB", "a", 0, 0, "AbB", 1},
      {"xxx", "x", 0, 0, "", 3},
      {"xxx", "x", kAll, kRemoveBackwards, "", 3},
      {"", "x", 0, 0, "", 0},
  };
  // The start position is read differently by direction. Forwards, -5 is taken as 0 and a start at
  // the length finds nothing. Backwards, kAll begins at the end, -1 removes nothing, and start 2
  // in "XaXbX" removes indexes 2 and 0 but leaves the X at 4, giving "abX". A null or empty set
  // removes nothing, yet an inverted empty set removes the whole text.
  for (const Case& c : cases) {
    String where(c.text);
    EXPECT_EQ(c.removed, RemoveChars(where, c.set, c.start, c.flags)) << c.text << " flags " << c.flags;
    EXPECT_EQ(c.expected, Bytes(where)) << c.text << " flags " << c.flags;
    EXPECT_TRUE(WellFormed(where));
  }
}

TEST(ReplaceChar, ComparesUpperCasedUnlessCaseSensitive) {
  String where("a.b.c");
  EXPECT_EQ(2, ReplaceChar(where, '.', '/'));
  EXPECT_EQ("a/b/c", Bytes(where));
  String mixed("aAa");
  EXPECT_EQ(2, ReplaceChar(mixed, 'a', 'x', true));
  EXPECT_EQ("xAx", Bytes(mixed));
  // The text is "xAx" here, left by the call above. Without case sensitivity 'a' matches the
  // remaining 'A', and the replacement is written exactly as given, in lower case.
  EXPECT_EQ(1, ReplaceChar(mixed, 'a', 'y', false));
  EXPECT_EQ("xyx", Bytes(mixed));
  String empty;
  EXPECT_EQ(0, ReplaceChar(empty, 'a', 'b'));
}

TEST(ReplaceAll, ReplacesEveryOccurrenceOnce) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    bool ignoreCase;
    const char* expected;
    int32_t replaced;
  } cases[] = {
      {"%a%-%A%", "%a%", "long value", true, "long value-long value", 2},
      {"%a%-%A%", "%a%", "long value", false, "long value-%A%", 1},
      {"aaaa", "aa", "b", false, "bb", 2},
      {"aaa", "a", "aa", false, "aaaaaa", 3},
      {"abcabc", "b", "X", false, "aXcaXc", 2},
      {"xax", "x", "yy", false, "yyayy", 2},
      {"aaa", "a", "", false, "", 3},
      {"aaa", "a", nullptr, false, "", 3},
      {"abc", "x", "y", false, "abc", 0},
      {"abc", "", "y", false, "abc", 0},
      {"abc", nullptr, "y", false, "abc", 0},
      {"", "a", "b", false, "", 0},
      {"<product> by <PRODUCT>", "<Product>", "Acme", true, "Acme by Acme", 2},
  };
  // Matches do not overlap and inserted text is not searched: "aaa" with "a" to "aa" gives six
  // letters and a count of 3, where a rescan would never end. An empty or null search text changes
  // nothing, and a null replacement deletes the matches like an empty one.
  for (const Case& c : cases) {
    String where(c.text);
    EXPECT_EQ(c.replaced, ReplaceAll(where, c.find, c.replacement, c.ignoreCase)) << c.text;
    EXPECT_EQ(c.expected, Bytes(where)) << c.text;
    EXPECT_TRUE(WellFormed(where));
  }
}

TEST(ReplaceAll, TakesCharactersAndStringsWithZeroBytes) {
  String where("a,b,c");
  EXPECT_EQ(2, ReplaceAll(where, ",", ';'));
  EXPECT_EQ("a;b;c", Bytes(where));
  // The length is passed explicitly because a plain C string would end at the first zero byte. Two
  // commas' worth of separators become two zero bytes each, so the three letters grow to 3 + 2 * 2
  // = 7 bytes.
  EXPECT_EQ(2, ReplaceAll(where, ";", String("\0\0", 2)));
  EXPECT_EQ(std::string("a\0\0b\0\0c", 7), Bytes(where));
  EXPECT_EQ(1, ReplaceAll(where, "c", String()));
  EXPECT_EQ(std::string("a\0\0b\0\0", 6), Bytes(where));
}

TEST(ReplaceAll, AReplacementFromTheStringItselfIsReadAsItStood) {
  String where("ab");
  // The replacement is the String being edited, so its old content has to survive until the last
  // copy: "a" becomes "ab" and the old "b" follows, giving "abb".
  EXPECT_EQ(1, ReplaceAll(where, "a", where));
  EXPECT_EQ("abb", Bytes(where));
  String longer("xyz-xyz-xyz");
  // Data() + 4 reads "xyz-xyz", 7 characters up to the terminator. Three replacements of one
  // character grow the text from 11 to 11 + 3 * 6 = 29, so the source must stay readable while the
  // buffer is enlarged or rewritten.
  EXPECT_EQ(3, ReplaceAll(longer, "y", longer.Data() + 4));  // its own tail, as a text
  EXPECT_EQ("xxyz-xyzz-xxyz-xyzz-xxyz-xyzz", Bytes(longer));
}

TEST(ReplaceAll, EqualLengthsWorkInPlace) {
  String where("one two one");
  const char* buffer = where.Data();
  EXPECT_EQ(2, ReplaceAll(where, "one", "ONE"));
  // Comparing the pointers proves that no new buffer was taken; comparing the contents alone could
  // not show it.
  EXPECT_EQ(buffer, where.Data());
  EXPECT_EQ("ONE two ONE", Bytes(where));
}

// A plain reference: left to right, never re-examining inserted text.
std::string ReferenceReplace(const std::string& text, const std::string& find, const std::string& with,
                             int32_t& count) {
  std::string out;
  count = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = text.find(find, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos).append(with);
    // Continuing behind the match keeps matches from overlapping. The search text must not be
    // empty, since pos would then stay where it is and the loop would not end.
    pos = hit + find.size();
    ++count;
  }
  return out.append(text, pos, std::string::npos);
}

TEST(ReplaceAll, AgreesWithAPlainReferenceOnRandomTexts) {
  // The fixed seed makes each run produce the same texts, so a failing round can be repeated.
  std::mt19937 random(12345);
  const char alphabet[] = "ab";
  for (int round = 0; round < 2000; ++round) {
    std::string text, find, with;
    for (int i = static_cast<int>(random() % 40); i > 0; --i) text += alphabet[random() % 2];
    // One to three letters, never none, as ReferenceReplace requires. With a two-letter alphabet
    // matches and near matches are frequent.
    for (int i = 1 + static_cast<int>(random() % 3); i > 0; --i) find += alphabet[random() % 2];
    // Zero to five characters against one to three in the search text, so shrinking, equal and
    // growing replacements all can occur.
    for (int i = static_cast<int>(random() % 6); i > 0; --i) with += "xy"[random() % 2];
    int32_t expectedCount = 0;
    std::string expected = ReferenceReplace(text, find, with, expectedCount);
    String where = Make(text);
    ASSERT_EQ(expectedCount, ReplaceAll(where, find.c_str(), with.c_str())) << text << " " << find;
    ASSERT_EQ(expected, Bytes(where)) << text << " / " << find << " -> " << with;
    ASSERT_TRUE(WellFormed(where));
  }
}

TEST(NormalizeLineEnds, RewritesEveryLineEndAsCrLf) {
  struct Case {
    std::string text;
    std::string expected;
    int32_t changed;
  } cases[] = {
      {"a\nb\rc\n\rd\r\n", "a\r\nb\r\nc\r\nd\r\n", 3},
      {"a\r\nb", "a\r\nb", 0},
      {"\n\r\n", "\r\n\r\n", 2},
      {"\n\r", "\r\n", 1},
      {"\n", "\r\n", 1},
      {"\r", "\r\n", 1},
      {"\r\r", "\r\n\r\n", 2},
      {"", "", 0},
      {"plain", "plain", 0},
  };
  // The count covers the line ends that had to change, so an existing CR LF adds nothing. LF CR
  // counts as one line end, and pairs are taken from the left: "\n\r\n" is read as LF CR and then
  // LF, which makes 2 changes, not 1.
  for (const Case& c : cases) {
    String where = Make(c.text);
    EXPECT_EQ(c.changed, NormalizeLineEnds(where));
    EXPECT_EQ(c.expected, Bytes(where));
    EXPECT_TRUE(WellFormed(where));
  }
}

}  // namespace
