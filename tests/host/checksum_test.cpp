// tests/host/checksum_test.cpp: the block checksum and the key scrambling.
#include "core/checksum.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <vector>

#include "archive/scramble.h"
#include "core/string.h"

namespace {

// The plain definition, word by word, for comparison with the lane-summed one.
uint32_t PlainChecksum(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return 0x79E2BC9D;
  uint32_t sum = 0x79E2BC9D;
  size_t words = bytes.size() / 4;
  for (size_t i = 0; i < words; ++i) {
    // Words are read low byte first. The top byte is cast before the shift because a value of 80
    // hex or more, shifted by 24 as a signed int, would overflow.
    sum += bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
  }
  // The one to three bytes after the last whole word are added as signed values, so FF subtracts
  // 1; the unsigned sum wraps.
  for (size_t i = 4 * words; i < bytes.size(); ++i) sum += static_cast<uint32_t>(static_cast<int8_t>(bytes[i]));
  return sum + static_cast<uint32_t>(bytes.size());
}

TEST(Checksum, KnownValues) {
  EXPECT_EQ(Checksum(nullptr, 0), 0x79E2BC9Du);
  EXPECT_EQ(Checksum("abc", 0), 0x79E2BC9Du);
  EXPECT_EQ(Checksum("abc", -5), 0x79E2BC9Du);
  EXPECT_EQ(Checksum(nullptr, 10), 0x79E2BC9Du);
  // 61 + 62 + 63 hex is 126, and the length 3 makes 129: BC9D + 129 = BDC6.
  EXPECT_EQ(Checksum("abc", 3), 0x79E2BDC6u);
  const uint8_t high = 0xFF;
  EXPECT_EQ(Checksum(&high, 1), 0x79E2BC9Du);  // -1 for the byte, +1 for the length
  const uint8_t word[4] = {1, 0, 0, 0};
  EXPECT_EQ(Checksum(word, 4), 0x79E2BC9Du + 1 + 4);
}

TEST(Checksum, MatchesThePlainSumAtEveryLengthAndOffset) {
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(300);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  // Four offsets start the data at each position within a word, and the lengths cover tails of
  // zero to three bytes.
  for (size_t offset = 0; offset < 4; ++offset) {
    for (size_t length = 0; length + offset <= bytes.size(); ++length) {
      std::vector<uint8_t> part(bytes.begin() + offset, bytes.begin() + offset + length);
      ASSERT_EQ(Checksum(bytes.data() + offset, static_cast<int32_t>(length)), PlainChecksum(part)) << length;
    }
  }
}

// Pieces of every length, words cut anywhere, add up to the checksum of the whole.
TEST(Checksum, InPiecesEqualsTheWhole) {
  std::mt19937 random(8);
  std::vector<uint8_t> bytes(203);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() | 0x80);  // negative tail bytes
  for (size_t length : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(202), size_t(203)}) {
    uint32_t whole = Checksum(bytes.data(), static_cast<int32_t>(length));
    // Pieces whose size is not a multiple of 4 cut words apart, so the sum must carry bytes from
    // one Add to the next and treat leftovers as signed tail bytes only at the end. With length 0
    // Add is never called.
    for (size_t piece = 1; piece <= 9; ++piece) {
      PiecewiseChecksum sum;
      for (size_t at = 0; at < length; at += piece)
        sum.Add(bytes.data() + at, static_cast<int32_t>(std::min(piece, length - at)));
      ASSERT_EQ(sum.Value(), whole) << length << " in pieces of " << piece;
    }
  }
}

TEST(Unscramble, XorsWithTheRepeatedKey) {
  const uint32_t key = 0x44332211;
  for (int length = 0; length <= 19; ++length) {
    std::vector<uint8_t> bytes(length, 0xF0);
    Unscramble(bytes.data(), length, key);
    // The key is applied low byte first: at i = 6, 6 % 4 + 1 = 3 gives 33 hex, and F0 ^ 33 = C3.
    for (int i = 0; i < length; ++i) ASSERT_EQ(bytes[i], 0xF0 ^ (0x11 * (i % 4 + 1))) << length << " " << i;
  }
}

TEST(Unscramble, TwiceRestoresAndTheStringFormActsOnItsBytes) {
  String block("hello");
  // All four key bytes are equal, so the expected character does not depend on its position.
  Unscramble(block, 0xA5A5A5A5);
  EXPECT_EQ(block.CharAt(4), static_cast<char>('o' ^ 0xA5));
  Unscramble(block, 0xA5A5A5A5);
  EXPECT_STREQ(block.Text(), "hello");
  String empty;
  Unscramble(empty, 0x12345678);
  EXPECT_EQ(empty.Length(), 0);
  // A null pointer with a nonzero length must return without touching memory; the test passes by
  // not crashing.
  Unscramble(nullptr, 4, 1);
}

}  // namespace
