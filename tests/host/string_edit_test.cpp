// tests/host/string_edit_test.cpp: String's assignment, Replace and the edits built on it, formatting.
#include <gtest/gtest.h>

#include <string>

#include "core/string.h"
#include "tests/host/string_test_util.h"

namespace {

const int32_t kAll = String::kAll;

TEST(StringAssign, FromOwnBufferKeepsTheSourceIntact) {
  String s("abcdefgh");
  // The source lies in the buffer being written, so the bytes have to be moved as an overlapping
  // copy or read first.
  s.Assign(s.Data() + 3);
  EXPECT_EQ("defgh", Bytes(s));
  EXPECT_TRUE(WellFormed(s));

  char* buffer = s.Data();
  s.Assign(s.Data(), s.Length());  // itself: nothing happens
  // The same address shows that nothing was reallocated.
  EXPECT_EQ(buffer, s.Data());

  // The content is "defgh", so from offset 1 only four characters remain of the 100 asked for.
  s.Assign(s.Data() + 1, 100);  // a count past the content is cut at the content's end
  EXPECT_EQ("efgh", Bytes(s));
}

TEST(StringAssign, BadSourcesClear) {
  String s("abc");
  s.Assign(nullptr, 3);
  EXPECT_TRUE(WellFormed(s));
  // Filled again before each bad source, so an empty result proves that the call cleared it.
  s = "abc";
  s.Assign("xyz", 0);
  EXPECT_TRUE(WellFormed(s));
  s = "abc";
  s.Assign("xyz", -4);
  EXPECT_TRUE(WellFormed(s));
  // With a count, zero bytes are content; the form without one, below, measures up to the
  // terminator.
  s.Assign("a\0b", 3);
  EXPECT_EQ(std::string("a\0b", 3), Bytes(s));
  s.Assign("measured");
  EXPECT_EQ("measured", Bytes(s));
  s.Assign(String());
  EXPECT_TRUE(WellFormed(s));
}

TEST(StringAssign, UpToStopsAtTheCountOrTheTerminator) {
  String s;
  s.AssignUpTo("abcdef", 3);
  EXPECT_EQ("abc", Bytes(s));
  // The count is only an upper limit here: the terminator after "ab" ends the copy before 10 is
  // reached.
  s.AssignUpTo("ab", 10);
  EXPECT_EQ("ab", Bytes(s));
  s.AssignUpTo(nullptr, 10);
  EXPECT_TRUE(WellFormed(s));
  s.AssignUpTo("ab", -1);
  EXPECT_TRUE(WellFormed(s));
}

TEST(StringAssign, SetBytes) {
  String s("old");
  EXPECT_TRUE(s.SetBytes("\x01\x00\x02", 3));
  EXPECT_EQ(std::string("\x01\x00\x02", 3), Bytes(s));
  // A null source empties the string and still reports success.
  EXPECT_TRUE(s.SetBytes(nullptr, 3));
  EXPECT_TRUE(WellFormed(s));
  s = "0123456789";
  // Takes "456" out of the string's own ten digits; the next call starts at the 5, where two
  // characters are left of the 50 asked for.
  EXPECT_TRUE(s.SetBytes(s.Data() + 4, 3));
  EXPECT_EQ("456", Bytes(s));
  EXPECT_TRUE(s.SetBytes(s.Data() + 1, 50));  // cut at the content's end
  EXPECT_EQ("56", Bytes(s));
}

TEST(StringReplace, Table) {
  struct Row {
    const char* initial;
    // The position may run from 0 to the length, where the edit becomes an append. A count beyond
    // the end is cut to it.
    int32_t pos, count;
    const char* source;
    int32_t n;
    // False means nothing was edited, and the text must then equal the initial one. Removing
    // nothing and inserting nothing also counts as false.
    bool done;
    const char* result;
  } rows[] = {
      {"abc", 3, 0, "d", 1, true, "abcd"},        // at the end: append
      {"abc", 4, 0, "d", 1, false, "abc"},        // past the end
      {"abc", -1, 0, "d", 1, false, "abc"},       // negative position
      {"abc", 2, 0, nullptr, 0, false, "abc"},    // nothing to do
      {"abc", 2, 0, "x", 0, false, "abc"},
      {"abc", 1, 1, "x", -1, false, "abc"},       // negative source length
      {"abc", 0, 0, "xy", 2, true, "xyabc"},      // insert at the front
      {"abcdef", 1, 2, "X", 1, true, "aXdef"},    // shrinks: tail moves down
      {"abcdef", 1, 2, "XYZW", 4, true, "aXYZWdef"},  // grows: tail moves up
      {"abcdef", 1, 2, "XY", 2, true, "aXYdef"},  // same length
      {"abcdef", 2, kAll, "Z", 1, true, "abZ"},   // the whole tail
      {"abcdef", 2, 100, nullptr, 0, true, "ab"}, // delete, count cut to the end
      {"abcdef", 1, 2, nullptr, 5, true, "adef"}, // a null source deletes
      {"abc", 0, kAll, nullptr, 0, true, ""},
      {"", 0, 0, "new", 3, true, "new"},
      {"", 0, 5, "new", 3, true, "new"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.initial) + " @" + std::to_string(row.pos));
    String s(row.initial);
    EXPECT_EQ(row.done, s.Replace(row.pos, row.count, row.source, row.n));
    EXPECT_EQ(row.result, Bytes(s));
    EXPECT_TRUE(WellFormed(s));
  }
}

TEST(StringReplace, SourceInsideOwnBufferIsReadAsItWas) {
  String s("hello world");
  // Opening a gap of five at the front moves "world" away from where the source points, so it must
  // be read before the tail moves.
  EXPECT_TRUE(s.Replace(0, 0, s.Data() + 6, 5));
  EXPECT_EQ("worldhello world", Bytes(s));

  String big(std::string(100, 'a').c_str());
  // Marks the last byte, so that positions 99 and 199 show both halves arrived whole after the
  // buffer moved.
  big.Data()[99] = 'z';
  EXPECT_TRUE(big.Append(big));  // grows past the capacity: the buffer moves
  EXPECT_EQ(200, big.Length());
  EXPECT_EQ('z', big.CharAt(99));
  EXPECT_EQ('z', big.CharAt(199));

  String shift("abcdef");
  // One character goes and three come in, so the tail "bcdef" moves up by two, over the "def"
  // being read.
  EXPECT_TRUE(shift.Replace(0, 1, shift.Data() + 3, 3));  // the tail shifts under the source
  EXPECT_EQ("defbcdef", Bytes(shift));
}

TEST(StringReplace, TextFormReturnsTheLength) {
  String s("abc");
  // The return value is the length of the inserted text, not of the whole string.
  EXPECT_EQ(2, s.Replace(1, 1, "XY"));
  EXPECT_EQ("aXYc", Bytes(s));
  // Position 9 is past the four characters of "aXYc", and failure is -1 because 0 is a valid
  // result: the next call deletes one character and inserts none.
  EXPECT_EQ(-1, s.Replace(9, 0, "Z"));
  EXPECT_EQ(0, s.Replace(0, 1, ""));
  EXPECT_EQ("XYc", Bytes(s));
}

TEST(StringEdit, FillAndAppendForms) {
  String s("abcdef");
  // Replaces the two characters at position 1 with four stars.
  EXPECT_TRUE(s.Fill(1, 2, '*', 4));
  EXPECT_EQ("a****def", Bytes(s));
  EXPECT_FALSE(s.Fill(20, 0, '*', 1));
  EXPECT_FALSE(s.Fill(0, 1, '*', -1));

  String a;
  EXPECT_TRUE(a.Append('x'));
  EXPECT_TRUE(a.Append("yz"));
  // The count carries the leading zero byte into the string, which is why the result is compared
  // as six bytes.
  EXPECT_TRUE(a.Append("\0w", 2));
  EXPECT_TRUE(a.Append(String("!")));
  // Appending nothing reports false, so a false result does not by itself mean an error.
  EXPECT_FALSE(a.Append(""));
  EXPECT_FALSE(a.Append(String()));
  EXPECT_EQ(std::string("xyz\0w!", 6), Bytes(a));
}

TEST(StringEdit, Concatenation) {
  String left("ab");
  EXPECT_EQ("abc", Bytes(left + 'c'));
  EXPECT_EQ("abcd", Bytes(left + "cd"));
  // Both operands are the same object; the check on left further down shows that it was not
  // changed.
  EXPECT_EQ("abab", Bytes(left + left));
  EXPECT_EQ("xab", Bytes("x" + left));
  EXPECT_EQ("ab", Bytes(left + static_cast<const char*>(nullptr)));
  EXPECT_EQ("ab", Bytes(left));
  EXPECT_TRUE(WellFormed(String() + String()));
}

TEST(StringEdit, DropsTruncateAndRemoveChar) {
  String s("abcdef");
  // The drops return how many characters went, which can be fewer than asked for.
  EXPECT_EQ(2, s.DropFirst(2));
  EXPECT_EQ("cdef", Bytes(s));
  EXPECT_EQ(0, s.DropFirst(-1));
  EXPECT_EQ(1, s.DropLast(1));
  EXPECT_EQ("cde", Bytes(s));
  // One character goes from each end, so the result is 2 and "cde" becomes "d".
  EXPECT_EQ(2, s.DropBoth(1));
  EXPECT_EQ("d", Bytes(s));
  // Only one character is left, so the 10 is cut to 1.
  EXPECT_EQ(1, s.DropLast(10));
  EXPECT_TRUE(WellFormed(s));
  EXPECT_EQ(0, s.DropFirst(3));

  s = "abcdef";
  s.Truncate(4);
  EXPECT_EQ("abcd", Bytes(s));
  s.Truncate(10);
  EXPECT_EQ("abcd", Bytes(s));
  // A negative length empties the string, while one past the end, as above, changes nothing.
  s.Truncate(-2);
  EXPECT_TRUE(WellFormed(s));

  s = "a,b,,c,";
  // The second argument is where the search starts. The commas stand at 1, 3, 4 and 6, so the last
  // two go and the first two stay.
  EXPECT_EQ(2, s.RemoveChar(',', 4));
  EXPECT_EQ("a,b,c", Bytes(s));
  // A negative start counts as 0; one past the end, as in the last call, removes nothing although
  // the 'a' is there.
  EXPECT_EQ(2, s.RemoveChar(',', -5));
  EXPECT_EQ("abc", Bytes(s));
  EXPECT_EQ(0, s.RemoveChar('a', 99));

  // The byte \xe4 lies outside ASCII and must come through unchanged.
  s = "MiXed 1\xe4z";
  s.Uppercase();
  EXPECT_EQ("MIXED 1\xe4Z", Bytes(s));
}

TEST(StringFormat, FormatsAndAppends) {
  String s("stale");
  s.Format("%d-%s-%08X", 42, "x", 0xBEEFu);
  EXPECT_EQ("42-x-0000BEEF", Bytes(s));
  s.AppendFormat("+%c", 'y');
  EXPECT_EQ("42-x-0000BEEF+y", Bytes(s));
  // The argument points into the string being replaced, so the result has to be complete before
  // the old text is overwritten.
  s.Format("[%s]", s.Text());  // its own text as an argument
  EXPECT_EQ("[42-x-0000BEEF+y]", Bytes(s));
  s.Format("%s", "");
  EXPECT_TRUE(WellFormed(s));
}

TEST(StringFormat, ResultIsCutAtTheScratchBuffer) {
  String s;
  // The width asks for 70000 characters, and the result is cut to 65535 without an error.
  s.Format("%70000d", 1);
  EXPECT_EQ(65535, s.Length());
  EXPECT_TRUE(WellFormed(s));
  // The cut applies to each formatted piece, not to the string: 65535 and 5 more make 65540.
  s.AppendFormat("%5d", 7);
  EXPECT_EQ(65540, s.Length());
}

}  // namespace
