// tests/host/string_query_test.cpp: String's trimming, framing, comparisons and character finds.
#include <gtest/gtest.h>

#include <string>

#include "core/string.h"
#include "tests/host/string_test_util.h"

namespace {

// The default set covers space, tab, CR and LF. Each trim returns the number of characters it
// removed, here 4 on the left and 2 on the right.
TEST(StringTrim, TrimsReportWhatTheyRemoved) {
  String s(" \t\r\nabc \n");
  EXPECT_EQ(4, s.TrimLeft());
  EXPECT_EQ(2, s.TrimRight());
  EXPECT_EQ("abc", Bytes(s));
  s = "xxaxx";
  EXPECT_EQ(2, s.TrimLeft("x"));
  EXPECT_EQ(0, s.TrimLeft(nullptr));
  EXPECT_EQ(2, s.TrimRightChar('x'));
  EXPECT_EQ("a", Bytes(s));
  s = "  \r\n ";
  // A text of nothing but whitespace is counted once, not once per side, and must end up without a
  // buffer like other empty Strings.
  EXPECT_EQ(5, s.Trim());
  EXPECT_TRUE(WellFormed(s));
  s = std::string("a\0", 2).c_str();  // a zero byte is never part of a set
  // The assignment above stops at the zero byte, so s holds just "a" until this Append makes its
  // length 2.
  s.Append('\0');
  // A strchr-style lookup would match the set's own terminator and wrongly trim the zero byte.
  EXPECT_EQ(0, s.TrimRight(" "));
}

TEST(StringTrim, StripsAndFraming) {
  String s("\"x\"");
  EXPECT_TRUE(s.StripFirst('"'));
  EXPECT_FALSE(s.StripFirst('"'));
  EXPECT_TRUE(s.StripLast('"'));
  EXPECT_EQ("x", Bytes(s));
  // The single 'x' is both first and last character, so the length has to be checked before both
  // ends are removed.
  EXPECT_FALSE(s.StripEnclosing('x'));  // one character is not a pair

  s = "'a'";
  EXPECT_TRUE(s.StripEnclosing('\''));
  EXPECT_EQ("a", Bytes(s));
  s.Quote();
  EXPECT_EQ("\"a\"", Bytes(s));
  String empty;
  empty.Quote();
  EXPECT_EQ("\"\"", Bytes(empty));

  s = "  \"a b\"  ";
  // Whitespace outside the quotes is trimmed before the quotes are looked for; the space inside
  // them stays.
  EXPECT_TRUE(s.Unquote());
  EXPECT_EQ("a b", Bytes(s));
  s = "\"a b";
  // With the closing quote missing, the text must come back unchanged, opening quote included.
  EXPECT_FALSE(s.Unquote());
  EXPECT_EQ("\"a b", Bytes(s));

  s = "-x";
  EXPECT_TRUE(s.StripFirstIfIn("/-"));
  EXPECT_FALSE(s.StripFirstIfIn("/-"));
  EXPECT_FALSE(s.StripFirstIfIn(nullptr));

  s = "abc";
  // The result tells whether a character was added, so the second call returns false and does not
  // double the backslash.
  EXPECT_TRUE(s.EnsureFirst('\\'));
  EXPECT_FALSE(s.EnsureFirst('\\'));
  EXPECT_EQ("\\abc", Bytes(s));
}

// StripPrefix folds case, StripSuffix does not, and StripSuffixNoCase does. The limit n shortens
// the text to strip: "c:xyz" with n = 2 is tested as "c:". Null, empty and zero-length texts strip
// nothing and return false, as does a text longer than the String.
TEST(StringTrim, PrefixIgnoresCaseSuffixDoesNot) {
  struct Row {
    const char* initial;
    int which;  // 0 StripPrefix, 1 StripSuffix, 2 StripSuffixNoCase
    const char* text;
    int32_t n;
    bool stripped;
    const char* result;
  } rows[] = {
      {"c:dir", 0, "C:", String::kAll, true, "dir"},
      {"c:dir", 1, "DIR", String::kAll, false, "c:dir"},
      {"c:dir", 2, "DIR", String::kAll, true, "c:"},
      {"c:dir", 1, "dir", String::kAll, true, "c:"},
      {"c:dir", 0, "c:xyz", 2, true, "dir"},   // only the first n characters count
      {"c:dir", 0, "c:", 0, false, "c:dir"},
      {"c:dir", 0, "", String::kAll, false, "c:dir"},
      {"c:dir", 0, nullptr, String::kAll, false, "c:dir"},
      {"ab", 0, "abc", String::kAll, false, "ab"},
      {"ab", 2, "xab", String::kAll, false, "ab"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "null");
    String s(row.initial);
    bool stripped = row.which == 0   ? s.StripPrefix(row.text, row.n)
                    : row.which == 1 ? s.StripSuffix(row.text, row.n)
                                     : s.StripSuffixNoCase(row.text, row.n);
    EXPECT_EQ(row.stripped, stripped);
    EXPECT_EQ(row.result, Bytes(s));
  }
}

// A lone "\r" already counts as a line end; otherwise "\r\n" is appended, even to an empty String.
TEST(StringTrim, EnsureLineEnd) {
  String s("abc\r");
  EXPECT_FALSE(s.EnsureLineEnd());
  s = "abc";
  EXPECT_TRUE(s.EnsureLineEnd());
  EXPECT_EQ("abc\r\n", Bytes(s));
  String empty;
  EXPECT_TRUE(empty.EnsureLineEnd());
  EXPECT_EQ("\r\n", Bytes(empty));
}

TEST(StringQuery, CharactersAndClasses) {
  String s("ab ");
  EXPECT_EQ('a', s.CharAt(0));
  // CharAt answers 0 outside the text, where At ends the process.
  EXPECT_EQ(0, s.CharAt(3));
  EXPECT_EQ(0, s.CharAt(-1));
  s.At(1) = 'B';
  EXPECT_EQ('B', s.At(1));
  EXPECT_TRUE(s.FirstIs('a'));
  EXPECT_TRUE(s.LastIs(' '));
  EXPECT_TRUE(s.HasWhitespace());
  EXPECT_FALSE(s.IsBlank());
  EXPECT_FALSE(s.EndsWithLineBreak());
  EXPECT_TRUE(s.ContainsChar('B'));
  EXPECT_FALSE(s.ContainsChar(0));

  String empty;
  // An empty String still has a terminator to read, so its first character compares equal to 0.
  EXPECT_TRUE(empty.FirstIs(0));
  EXPECT_FALSE(empty.LastIs('a'));
  // Blank means that no other character occurs, which holds for an empty text; HasWhitespace needs
  // at least one whitespace character.
  EXPECT_TRUE(empty.IsBlank());
  EXPECT_TRUE(String(" \t\r\n").IsBlank());
  EXPECT_FALSE(empty.HasWhitespace());
}

// EXPECT_EXIT runs the statement in a child process, which has to end with code 1 and print the
// message. Index 3 is the terminator's position in "abc", and At refuses it too. The second case
// goes through a const String.
TEST(StringQueryDeath, AtOutsideIsAnInternalError) {
  EXPECT_EXIT({ String s("abc"); s.At(3); }, testing::ExitedWithCode(1),
              "FATAL ERROR: Internal Fatal Error\r\nModule: core/string.cpp\r\nLine: [0-9]+");
  EXPECT_EXIT({ const String s; s.At(-1); }, testing::ExitedWithCode(1), "Internal Fatal Error");
}

TEST(StringQuery, EqualityIsByteExact) {
  EXPECT_TRUE(String("a\0b", 3).Equals(String("a\0b", 3)));
  EXPECT_TRUE(String("a\0b", 3).Differs(String("a\0c", 3)));
  EXPECT_TRUE(String("Ab").Differs(String("ab")));
  EXPECT_TRUE(String().Equals(String("")));
}

// Reduces a comparison result to -1, 0 or 1, so the table pins the order and not the magnitude.
int Sign(int v) { return (v > 0) - (v < 0); }

// A null right side compares like an empty text, and a text that is a prefix of the other sorts
// first. Byte 0xE4 is 228 and sorts after 'a'; read as a signed char it would be -28 and sort
// before it.
TEST(StringQuery, CompareTable) {
  struct Row {
    const char* left;
    const char* right;
    bool caseSensitive;
    int32_t maxLen;
    int sign;
  } rows[] = {
      {"", "", true, String::kAll, 0},
      {"", nullptr, true, String::kAll, 0},
      {"ab", "", true, String::kAll, 1},
      {"", "a", true, String::kAll, -1},
      {"ab", "abc", true, String::kAll, -1},
      {"abc", "ab", true, String::kAll, 1},
      {"abc", "abd", true, String::kAll, -1},
      {"ABC", "abc", true, String::kAll, -1},
      {"ABC", "abc", false, String::kAll, 0},
      {"[", "a", false, String::kAll, -1},    // folds to lower case: 'a' (97) > '[' (91)
      {"\xe4", "a", true, String::kAll, 1},   // bytes compare unsigned
      {"abcX", "abcY", true, 3, 0},           // limited
      {"abc", "abd", true, 0, -1},            // a limit of 0 gives -1
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.left) + " vs " + (row.right ? row.right : "null"));
    String left(row.left);
    EXPECT_EQ(row.sign, Sign(left.Compare(row.right, row.caseSensitive, row.maxLen)));
    // The same row is run through the String overload, where a null text has become an empty
    // String.
    String right(row.right);
    EXPECT_EQ(row.sign, Sign(left.Compare(right, row.caseSensitive, row.maxLen)));
    // Rows with the default settings also check that the one-argument form is case-sensitive and
    // unlimited.
    if (row.caseSensitive && row.maxLen == String::kAll) {
      EXPECT_EQ(row.sign, Sign(left.Compare(row.right)));
    }
  }
}

// The optional count limits how much of the prefix is compared, so "insert" with 3 is tested as
// "ins". Unlike in many string libraries, an empty prefix does not match.
TEST(StringQuery, StartsWith) {
  String s("install");
  EXPECT_TRUE(s.StartsWith("inst"));
  EXPECT_FALSE(s.StartsWith("Inst"));
  EXPECT_TRUE(s.StartsWith("insert", 3));
  EXPECT_FALSE(s.StartsWith("installer"));
  EXPECT_FALSE(s.StartsWith(""));
  EXPECT_FALSE(s.StartsWith(nullptr));
  EXPECT_FALSE(s.StartsWith("i", 0));
}

// FindChar includes the start position, while FindLastChar looks only before it: in "abcabc" from
// 2, 'b' is found at 4 forwards and at 1 backwards. A negative start is clamped to 0 for the
// forward search.
TEST(StringQuery, FindCharTable) {
  struct Row {
    const char* text;
    char ch;
    int32_t start;
    uint32_t flags;
    int32_t first;
    int32_t last;  // FindLastChar from `start` (kAll rows search the whole string)
  } rows[] = {
      {"abcabc", 'b', 0, 0, 1, -1},
      {"abcabc", 'b', 2, 0, 4, 1},
      {"abcabc", 'b', -7, 0, 1, -1},
      {"abcabc", 'b', 6, 0, -1, 4},
      {"abcabc", 'B', 0, 0, -1, -1},
      {"abcabc", 'B', 0, String::kIgnoreCase, 1, -1},
      {"abcabc", 'B', String::kAll, String::kIgnoreCase, -1, 4},
      {"a\"x\"x", 'x', 0, String::kSkipQuoted, 4, -1},
      {"x\"x\"a", 'x', String::kAll, String::kSkipQuoted, -1, 0},
      {"a\"xx", 'x', 0, String::kSkipQuoted, -1, -1},  // an open quote runs to the end
      {"a\"b\"c", '"', 0, String::kSkipQuoted, -1, -1},
      {"", 'a', 0, 0, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " " + row.ch + " " + std::to_string(row.start));
    String s(row.text);
    EXPECT_EQ(row.first, s.FindChar(row.ch, row.start, row.flags));
    EXPECT_EQ(row.last, s.FindLastChar(row.ch, row.start, row.flags));
  }
}

TEST(StringQuery, FindAnyAndNoneOf) {
  String s("  key=value");
  EXPECT_EQ(5, s.FindAnyOf("=:", 0));
  EXPECT_EQ(-1, s.FindAnyOf("=:", 6));
  EXPECT_EQ(-1, s.FindAnyOf("", 0));
  EXPECT_EQ(-1, s.FindAnyOf(nullptr, 0));
  EXPECT_EQ(-1, s.FindAnyOf("k", 99));
  EXPECT_EQ(2, s.FindNoneOf(" ", -3));
  // With no set given no character is excluded, so the first one qualifies; FindAnyOf with null
  // finds nothing for the matching reason.
  EXPECT_EQ(0, s.FindNoneOf(nullptr, 0));
  EXPECT_EQ(-1, String("   ").FindNoneOf(" ", 0));
}

}  // namespace
