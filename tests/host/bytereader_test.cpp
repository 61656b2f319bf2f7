// tests/host/bytereader_test.cpp: the in-memory byte stream's reading and writing faces.
#include "archive/bytereader.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

// Drives one stream class through gtest cases, each starting from a fresh object that is either
// empty or wraps a given string. Reads, writes and reservations share one position, so the order
// of calls inside a case decides the expected bytes and lengths. Failures show up as a false or
// null result.
TEST(ByteReader, ReadDeliversWhatRemainsAndZeros) {
  ByteReader reader(String("abcdef"));
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_TRUE(reader.Read(out, 4));
  EXPECT_EQ(std::string(out, 4), "abcd");
  EXPECT_TRUE(reader.HasMore());
  // Two bytes remain for a request of four: they are delivered, the rest of the output is zeroed
  // over the 'x' filler, and the result is false.
  EXPECT_FALSE(reader.Read(out, 4));
  EXPECT_EQ(std::string(out, 4), std::string("ef\0\0", 4));
  EXPECT_EQ(reader.Position(), 6);
  EXPECT_FALSE(reader.HasMore());
  EXPECT_TRUE(reader.Read(out, 0));
  EXPECT_FALSE(reader.Read(out, -1));
  EXPECT_FALSE(reader.Read(nullptr, 1));
}

TEST(ByteReader, WritingFace) {
  ByteReader writer;
  EXPECT_TRUE(writer.Write("wxyz", 4));
  EXPECT_TRUE(writer.CopyWithin(0, 4));
  EXPECT_FALSE(writer.CopyWithin(5, 4));  // from + n past the position
  EXPECT_FALSE(writer.CopyWithin(-1, 1));
  EXPECT_FALSE(writer.CopyWithin(0, 0));
  EXPECT_TRUE(writer.Fill('-', 2500));    // three pieces
  EXPECT_FALSE(writer.Fill('-', 0));
  EXPECT_TRUE(writer.Write("!", 1));
  EXPECT_TRUE(writer.Write("", 0));
  EXPECT_FALSE(writer.Write(nullptr, 3));
  EXPECT_EQ(Bytes(writer.Buffer()), "wxyzwxyz" + std::string(2500, '-') + "!");
  EXPECT_EQ(writer.Position(), 2509);
  EXPECT_TRUE(WellFormed(writer.Buffer()));
}

TEST(ByteReader, ReserveGrowsOnlyPastTheEnd) {
  ByteReader writer(String("0123456789"));
  uint8_t* start = writer.Reserve(4);
  EXPECT_EQ(*start, '0');
  EXPECT_EQ(writer.Buffer().Length(), 10);
  // The position is 4 after the first call, so 4 + 8 = 12 passes the old end and lengthens the
  // buffer.
  writer.Reserve(8);
  EXPECT_EQ(writer.Position(), 12);
  EXPECT_EQ(writer.Buffer().Length(), 12);
  EXPECT_EQ(writer.Reserve(-1), nullptr);
}

TEST(ByteReader, WriteFromItsOwnBuffer) {
  ByteReader writer(String("abc"));
  // Moves the position to the end, so the write must grow the very buffer its source points into.
  writer.Reserve(3);
  const char* inside = writer.Buffer().Data();
  EXPECT_TRUE(writer.Write(inside, 3));
  EXPECT_EQ(Bytes(writer.Buffer()), "abcabc");
}

}  // namespace
