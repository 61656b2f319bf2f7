// tests/host/bitreader_test.cpp: bit order, the end of the block, and variable-width numbers.
#include "archive/bitreader.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/host/token_stream_util.h"

namespace {

// Checks how BitReader takes bits from a block, starting at any bit, and what it does at the end
// of the block or with arguments it refuses. Hand-written bytes cover bit order and edges, while
// TokenWriter encodes the longer numbers and Bytes drops the 8 bytes its block has in front of the
// bits. A variable-width number is a run of ones closed by a zero, then the value; each one widens
// the value by the step.
std::vector<uint8_t> Bytes(const TokenWriter& writer) {
  std::vector<uint8_t> block = writer.Block(0);
  return std::vector<uint8_t>(block.begin() + 8, block.end());
}

TEST(BitReader, ReadsLeastSignificantBitFirst) {
  const uint8_t data[2] = {0xB5, 0x01};  // 1 0 1 0 1 1 0 1, 1 0 ...
  BitReader bits(data, 2, 0);
  const uint32_t expected[9] = {1, 0, 1, 0, 1, 1, 0, 1, 1};
  for (uint32_t bit : expected) EXPECT_EQ(bits.ReadBit(), bit);
  uint8_t value = 0;
  // Nine of the 16 bits are used, so 7 is exactly what is left.
  ASSERT_TRUE(bits.ReadBits(&value, 7));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(bits.ReadBit(), 0u);  // nothing left: 0, no move
  EXPECT_EQ(bits.BitPosition(), 16);
}

TEST(BitReader, ReadBitsRefusesWithoutMoving) {
  const uint8_t data[2] = {0xFF, 0xFF};
  BitReader bits(data, 2, 4);
  uint8_t out[4] = {0};
  // The start at bit 4 leaves 12 bits, so 13 are refused as a whole instead of being read in part.
  EXPECT_FALSE(bits.ReadBits(out, 13));
  EXPECT_FALSE(bits.ReadBits(out, 0));
  EXPECT_FALSE(bits.ReadBits(nullptr, 1));
  EXPECT_EQ(bits.BitPosition(), 4);
  out[1] = 0xF0;
  ASSERT_TRUE(bits.ReadBits(out, 12));
  EXPECT_EQ(out[0], 0xFF);
  EXPECT_EQ(out[1], 0xFF);  // the low four bits copied, the high four kept
}

TEST(BitReader, CopiesLongUnalignedRuns) {
  std::vector<uint8_t> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
  for (int shift = 0; shift < 8; ++shift) {
    BitReader bits(data.data(), 100, shift);
    std::vector<uint8_t> out(99);
    // At shift 7 the 99th byte still needs bits of the 100th, so 99 is the most whole bytes that
    // fit at each shift from 1 to 7.
    ASSERT_TRUE(bits.ReadBits(out.data(), 8 * 99));
    for (size_t i = 0; i < out.size(); ++i) {
      // An output byte takes its low bits from the top of one byte and the rest from the bottom of
      // the next. Shift 0 must not touch the next byte.
      uint8_t expected = static_cast<uint8_t>((data[i] >> shift) | (shift ? data[i + 1] << (8 - shift) : 0));
      ASSERT_EQ(out[i], expected) << shift << " " << i;
    }
  }
}

TEST(BitReader, ReadVarWidths) {
  struct Case {
    int base, step, ones;
    uint32_t value;
  };
  // In the second row five ones widen 2 bits to 2 + 5 * 2 = 12, enough for 4000. The third and
  // fourth reach the full 32 bits.
  const Case cases[] = {{2, 2, 0, 3}, {2, 2, 5, 4000}, {12, 2, 10, 0xFFFFFFFF}, {1, 1, 31, 0x80000001},
                        {2, 1, 0, 0}, {12, 2, 3, 262143}};
  for (const Case& c : cases) {
    TokenWriter writer;
    // The six bits behind the number would be eaten by a reader that goes too far; the position
    // check below subtracts them.
    writer.Var(c.base, c.step, c.value, c.ones).Bits(0x2A, 6);
    std::vector<uint8_t> data = Bytes(writer);
    BitReader bits(data.data(), static_cast<int32_t>(data.size()), 0);
    // Starts at 1 so that the row with value 0 proves the result is written.
    uint32_t value = 1;
    ASSERT_TRUE(bits.ReadVar(c.base, c.step, value)) << c.base << " " << c.ones;
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(bits.BitPosition(), writer.BitCount() - 6);
  }
}

TEST(BitReader, ReadVarEdges) {
  // Width above 32: the prefix is consumed, 32 value bits are read.
  TokenWriter wide;
  // Twenty ones ask for 2 + 40 = 42 bits. The prefix takes 21 with its closing zero.
  wide.Var(2, 2, 0x12345678, 20);
  std::vector<uint8_t> data = Bytes(wide);
  BitReader bits(data.data(), static_cast<int32_t>(data.size()), 0);
  uint32_t value = 0;
  ASSERT_TRUE(bits.ReadVar(2, 2, value));
  EXPECT_EQ(value, 0x12345678u);
  EXPECT_EQ(bits.BitPosition(), 21 + 32);

  // Bad parameters and fewer than 2 bits fail.
  const uint8_t zeros[2] = {0, 0};
  BitReader plain(zeros, 2, 0);
  EXPECT_FALSE(plain.ReadVar(65, 1, value));
  EXPECT_FALSE(plain.ReadVar(2, 0, value));
  EXPECT_FALSE(plain.ReadVar(2, 17, value));
  // From bit 15 one bit is left, and the refusal must not use it up.
  BitReader last(zeros, 2, 15);
  EXPECT_FALSE(last.ReadVar(1, 1, value));
  EXPECT_EQ(last.BitPosition(), 15);

  // Ones up to the end stop the prefix; the value bits are then missing: the prefix stays consumed.
  const uint8_t ones[1] = {0xFF};
  // Eight ones without a zero ask for 2 + 16 = 18 bits with none left. The value comes back as 0.
  BitReader allOnes(ones, 1, 0);
  EXPECT_FALSE(allOnes.ReadVar(2, 2, value));
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(allOnes.BitPosition(), 8);

  // A value ending exactly at the last bit.
  const uint8_t exact[1] = {0x0A};  // prefix 0, then 7 bits: 0000101
  BitReader tight(exact, 1, 0);
  ASSERT_TRUE(tight.ReadVar(7, 1, value));
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(tight.BitsLeft(), 0);
}

TEST(BitReader, StartOutsideTheBlockReadsNothing) {
  const uint8_t data[1] = {0xFF};
  // A start before the block, one past its 8 bits, and a null block with a length of 5 are treated
  // as empty.
  BitReader before(data, 1, -1), after(data, 1, 9), none(nullptr, 5, 0);
  EXPECT_EQ(before.BitsLeft(), 0);
  EXPECT_EQ(after.BitsLeft(), 0);
  EXPECT_EQ(none.BitsLeft(), 0);
  EXPECT_EQ(before.ReadBit(), 0u);
}

}  // namespace
