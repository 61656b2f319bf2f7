// tests/host/ring_unpack_test.cpp: the ring decoder against the one-buffer unpacker: blocks the
// packer bounded to a window, matches at the window's edge, and blocks whose matches reach farther
// than the window they are unpacked with.
#include "archive/ring_unpack.h"

#include <string.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "archive/format.h"
#include "archive/unpack.h"
#include "builder/packer.h"
#include "core/string.h"
#include "tests/host/ring_unpack_util.h"
#include "tests/host/string_test_util.h"
#include "tests/host/token_stream_util.h"

namespace {

std::string OneBufferText(const std::vector<uint8_t>& block) {
  String packed(block.data(), static_cast<int32_t>(block.size()));
  return Unpack(packed) ? Bytes(packed) : "<failed>";
}

std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

// Noise whose stretches come back at distances around `reach`: just inside, at and past it.
std::vector<uint8_t> EchoesAround(size_t reach, uint32_t seed) {
  std::vector<uint8_t> data = Noise(reach + 64, seed);
  for (size_t back : {reach - 1, reach, reach + 1, reach / 2, size_t(100)}) {
    size_t from = data.size() - back;
    data.insert(data.end(), data.begin() + from, data.begin() + from + 300);
  }
  return data;
}

// Text of a few hundred words, repetitive as real files are.
std::vector<uint8_t> Words(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::string> words;
  for (int i = 0; i < 300; ++i) words.push_back(std::string(2 + random() % 9, static_cast<char>('a' + random() % 26)) + std::to_string(i));
  std::vector<uint8_t> text;
  while (text.size() < size) {
    const std::string& word = words[random() % words.size()];
    text.insert(text.end(), word.begin(), word.end());
    text.push_back(random() % 11 == 0 ? '\n' : ' ');
  }
  return text;
}

struct RingCase {
  const char* name;
  std::vector<uint8_t> data;
  int32_t windowLog2;
  int level;
  size_t inputPiece;
  int32_t takePiece;
};

std::vector<RingCase> RingCases() {
  const int32_t small = kMinRingLog2;
  const size_t window = size_t(1) << small;
  return {
      {"echoes around the window, whole pieces", EchoesAround(window, 1), small, kDefaultPackLevel, 1 << 20, 1 << 30},
      {"echoes around the window, bytewise", EchoesAround(window, 2), small, kDefaultPackLevel, 1, 1},
      {"echoes, fastest level", EchoesAround(window, 3), small, kMinPackLevel, 4097, 1000},
      {"echoes, highest level", EchoesAround(window, 4), small, kMaxPackLevel, 333, 4096},
      {"words over many windows", Words(300000, 5), small, kDefaultPackLevel, 5000, 777},
      {"words, wider window", Words(300000, 6), 16, kDefaultPackLevel, 1 << 20, 100000},
      {"a fill longer than the ring", std::vector<uint8_t>(100000, 0x5A), small, kDefaultPackLevel, 7, 1500},
      {"a literal run longer than the ring", Noise(50000, 7), small, kDefaultPackLevel, 9000, 3000},
      {"one byte", {0x41}, small, kDefaultPackLevel, 1, 1},
  };
}

TEST(RingUnpack, SameBytesAsTheOneBufferUnpacker) {
  for (const RingCase& c : RingCases()) {
    std::vector<uint8_t> block = PackBlock(c.data, c.level, nullptr, static_cast<size_t>(RingReach(c.windowLog2)));
    std::string expected(c.data.begin(), c.data.end());
    ASSERT_EQ(OneBufferText(block), expected) << c.name;
    EXPECT_EQ(RingUnpackToText(block, c.windowLog2, c.inputPiece, c.takePiece), expected) << c.name;
  }
}

// Matches at exactly the ring's reach, after the ring has wrapped; one byte farther reads what
// the ring no longer holds and fails, though a whole buffer would still hold it.
TEST(RingUnpack, MatchesAtExactlyTheReach) {
  const uint32_t window = uint32_t(1) << kMinRingLog2;
  const uint32_t reach = static_cast<uint32_t>(RingReach(kMinRingLog2));
  std::vector<uint8_t> head = Noise(window, 8);
  std::string text(head.begin(), head.end());
  TokenWriter writer;
  writer.Literals(text).Match(reach, reach).Literals("x").Match(4, reach).Match(reach / 2, reach);
  for (int i = 0; i < 40; ++i) writer.Match(16, reach).Match(5, reach);
  std::vector<uint8_t> block = writer.Block(static_cast<int32_t>(window + reach + 5 + reach / 2 + 40 * 21));
  std::string expected = OneBufferText(block);
  ASSERT_NE(expected, "<failed>");
  EXPECT_EQ(RingUnpackToText(block, kMinRingLog2), expected);
  EXPECT_EQ(RingUnpackToText(block, kMinRingLog2, 3, 5), expected);

  std::vector<uint8_t> farther = TokenWriter().Literals(text).Match(4, reach + 1).Block(window + 4);
  ASSERT_NE(OneBufferText(farther), "<failed>");
  EXPECT_EQ(RingUnpackToText(farther, kMinRingLog2), "<failed>");
  EXPECT_NE(RingUnpackToText(farther, kMinRingLog2 + 1), "<failed>");
}

// A damaged installer may declare a window smaller than its packer used: the decoder fails instead
// of reading ring bytes that hold later output (or memory outside the ring).
TEST(RingUnpack, AWindowSmallerThanTheDistancesFails) {
  std::vector<uint8_t> data = EchoesAround(size_t(1) << 16, 9);
  std::vector<uint8_t> block = PackBlock(data, kDefaultPackLevel);
  ASSERT_EQ(OneBufferText(block), std::string(data.begin(), data.end()));
  EXPECT_EQ(RingUnpackToText(block, kMinRingLog2), "<failed>");
  EXPECT_EQ(RingUnpackToText(block, kMinRingLog2, 1, 1), "<failed>");
}

TEST(RingUnpack, TruncatedAndBadBlocksFail) {
  std::vector<uint8_t> data = Words(50000, 10);
  std::vector<uint8_t> block = PackBlock(data, kDefaultPackLevel, nullptr, static_cast<size_t>(RingReach(kMinRingLog2)));
  for (size_t cut : {size_t(0), size_t(7), size_t(8), block.size() / 2, block.size() - 1}) {
    std::vector<uint8_t> shorter(block.begin(), block.begin() + cut);
    EXPECT_EQ(RingUnpackToText(shorter, kMinRingLog2, 100), "<failed>") << cut;
  }
  // A prefix longer than the decoder looks ahead fails in pieces (a whole buffer reads it).
  TokenWriter writer;
  writer.Bits(0, 1);
  for (int32_t i = 0; i < 16 * kRingTokenRoom; ++i) writer.Bits(1, 1);
  std::vector<uint8_t> longPrefix = writer.Bits(0, 1).Bits(1, 32).Bits('A', 8).Bits('B', 8).Block(2);
  EXPECT_EQ(RingUnpackToText(longPrefix, kMinRingLog2, 1 << 20), "AB");
  EXPECT_EQ(RingUnpackToText(longPrefix, kMinRingLog2, 100), "<failed>");
}

// Data stored unpacked pass through the ring unchanged, however the input and the taking are cut;
// the pieces UnreadPiece hands out end at the ring's end and go on at its start. Too few stored
// bytes fail.
TEST(RingUnpack, StoredBytesPassThroughTheRing) {
  const std::vector<uint8_t> stored = Noise((size_t(5) << kMinRingLog2) + 777, 7);
  std::vector<uint8_t> ring(size_t(1) << kMinRingLog2);
  std::vector<uint8_t> input(kMinRingInput);
  for (size_t cut : {stored.size(), stored.size() - 1}) {
    RingDecoder decoder = RingDecoder::Stored(ring.data(), kMinRingLog2, input.data(),
                                              kMinRingInput, static_cast<int64_t>(stored.size()));
    std::vector<uint8_t> out;
    size_t fed = 0;
    RingProgress progress = kRingLimit;
    while (progress != kRingFailed &&
           (progress != kRingDone || decoder.Consumed() < decoder.Produced())) {
      progress = decoder.Decode(decoder.Consumed() + 3001);
      if (progress == kRingNeedsInput) {
        int32_t room = 0;
        uint8_t* at = decoder.InputSpace(room);
        size_t count = std::min({static_cast<size_t>(room), size_t(1000), cut - fed});
        memcpy(at, stored.data() + fed, count);
        fed += count;
        decoder.InputAdded(static_cast<int32_t>(count), fed == cut);
        continue;
      }
      int64_t piece = 0;
      const uint8_t* bytes = decoder.UnreadPiece(piece);
      ASSERT_LE(bytes + piece, ring.data() + ring.size());
      out.insert(out.end(), bytes, bytes + piece);
      decoder.Consume(piece);
    }
    if (cut == stored.size()) {
      EXPECT_EQ(progress, kRingDone);
      EXPECT_EQ(out, stored);
    } else {
      EXPECT_EQ(progress, kRingFailed);
    }
  }
}

TEST(RingUnpack, RefusesBuffersItCannotUse) {
  std::vector<uint8_t> ring(size_t(1) << kMinRingLog2), input(kMinRingInput);
  EXPECT_TRUE(RingDecoder(ring.data(), kMinRingLog2 - 1, input.data(), kMinRingInput).Failed());
  EXPECT_TRUE(RingDecoder(ring.data(), kMaxRingLog2 + 1, input.data(), kMinRingInput).Failed());
  EXPECT_TRUE(RingDecoder(nullptr, kMinRingLog2, input.data(), kMinRingInput).Failed());
  EXPECT_TRUE(RingDecoder(ring.data(), kMinRingLog2, input.data(), kMinRingInput - 1).Failed());
  RingDecoder decoder(ring.data(), kMinRingLog2, input.data(), kMinRingInput);
  EXPECT_FALSE(decoder.Failed());
  int32_t room = 0;
  EXPECT_EQ(decoder.InputSpace(room), input.data());
  EXPECT_EQ(room, kMinRingInput);
}

}  // namespace
