// tests/host/packer_test.cpp: the builder's packer against the stub's unpacker: round trips on many
// kinds of data at every level, and a walk over the token bits checking the format's limits.
#include "builder/packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string.h>
#include <stdexcept>
#include <string>

#include "archive/bitreader.h"
#include "archive/format.h"
#include "archive/unpack.h"
#include "core/string.h"

namespace {

std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

std::vector<uint8_t> Pattern(size_t size, const std::string& period) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(period[i % period.size()]);
  return bytes;
}

// Text-like data: words from a small vocabulary with random separators.
std::vector<uint8_t> Words(size_t size, uint32_t seed) {
  const char* vocabulary[] = {"install", "archive", "section", "the ", "file", "data", "\r\n", "version", "of "};
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes;
  while (bytes.size() < size) {
    std::string word = vocabulary[random() % 9];
    bytes.insert(bytes.end(), word.begin(), word.end());
    bytes.push_back(static_cast<uint8_t>(" ,.;"[random() % 4]));
  }
  bytes.resize(size);
  return bytes;
}

// A file of the machine, when it is there (real executable code and tables).
std::vector<uint8_t> MachineFile(const char* path, size_t limit) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() > limit) bytes.resize(limit);
  return bytes;
}

// Walks the tokens of a packed block and checks what the unpacker cannot see: every ReadVar fits
// within 32 value bits, and no match reaches back farther than `maxDistance`. Returns the number
// of tokens, or -1 at the first violation.
int64_t CheckTokenWidths(const std::vector<uint8_t>& packed, int32_t unpackedSize, uint64_t maxDistance = ~0ull) {
  BitReader bits(packed.data(), static_cast<int32_t>(packed.size()), 64);
  auto fits = [&bits](int base, int step, uint32_t& value) {
    int width = base;
    while (bits.BitsLeft() > 0 && bits.ReadBit() == 1) width += step;
    value = 0;
    return width <= kMaxReadVarWidth && bits.ReadBits(&value, width);
  };
  int64_t produced = 0, tokens = 0;
  uint32_t value = 0;
  while (produced < unpackedSize) {
    ++tokens;
    if (bits.ReadBit() == 0) {
      if (!fits(kLiteralBase, kLiteralStep, value)) return -1;
      uint64_t count = value + 1ull;
      std::vector<uint8_t> skipped(count);
      if (!bits.ReadBits(skipped.data(), 8 * static_cast<int64_t>(count))) return -1;
      produced += count;
    } else if (bits.ReadBit() == 0) {
      uint32_t distance = 0;
      if (!fits(kLengthBase, kLengthStep, value) || !fits(kDistanceBase, kDistanceStep, distance)) return -1;
      if (distance + 4ull < value + 4ull || distance + 4ull > maxDistance) return -1;
      produced += value + 4ull;
    } else {
      uint8_t byte = 0;
      if (!bits.ReadBits(&byte, 8) || !fits(kFillBase, kFillStep, value)) return -1;
      produced += value + 3ull;
    }
  }
  return produced == unpackedSize ? tokens : -1;
}

void ExpectRoundTrip(const std::vector<uint8_t>& data, int level, const std::string& name) {
  std::vector<uint8_t> packed = PackBlock(data, level);
  ASSERT_EQ(DeclaredUnpackedSize(packed.data(), static_cast<int32_t>(packed.size())), static_cast<int32_t>(data.size()))
      << name << " level " << level;
  String block(packed.data(), static_cast<int32_t>(packed.size()));
  ASSERT_TRUE(Unpack(block)) << name << " level " << level;
  ASSERT_EQ(block.Length(), static_cast<int32_t>(data.size())) << name;
  EXPECT_TRUE(data.empty() || memcmp(block.Data(), data.data(), data.size()) == 0) << name << " level " << level;
  EXPECT_GE(CheckTokenWidths(packed, static_cast<int32_t>(data.size())), 0) << name << " level " << level;
  // In steps, as the installer unpacks while it writes: each step's bytes are final. At most a few
  // hundred steps, each checking its new bytes; the whole output is checked once at the end.
  std::vector<uint8_t> stepped(data.size() + 1);
  int32_t size = static_cast<int32_t>(data.size());
  int32_t step = std::max<int32_t>(777, size / 300);
  TokenDecoder decoder(packed.data(), static_cast<int32_t>(packed.size()), stepped.data(), size);
  int32_t checked = 0;
  for (int32_t limit = 0; limit < size + step; limit += step) {
    ASSERT_TRUE(decoder.DecodeUntil(limit)) << name << " level " << level << " step to " << limit;
    int32_t produced = decoder.Produced();
    ASSERT_GE(produced, std::min(limit, size)) << name;
    ASSERT_TRUE(memcmp(stepped.data() + checked, data.data() + checked,
                       static_cast<size_t>(produced - checked)) == 0)
        << name << " to " << limit;
    checked = produced;
  }
  EXPECT_TRUE(size == 0 || memcmp(stepped.data(), data.data(), data.size()) == 0) << name;
  EXPECT_EQ(decoder.Produced(), size) << name;
}

struct Sample {
  std::string name;
  std::vector<uint8_t> data;
};

std::vector<Sample> Samples() {
  std::vector<Sample> samples = {
      {"empty", {}},
      {"one byte", {0x41}},
      {"two bytes", {0xFF, 0xFF}},
      {"three equal bytes", {7, 7, 7}},
      {"four bytes", {1, 2, 3, 4}},
      {"incompressible", RandomBytes(300000, 1)},
      {"zeros", std::vector<uint8_t>(1 << 20, 0)},
      {"period 2", Pattern(100000, "ab")},
      {"period 3", Pattern(100000, "xyz")},
      {"period 4", Pattern(100000, "wxyz")},
      {"period 5", Pattern(100000, "vwxyz")},  // matches of 4-7 bytes measured from the finder's copies
      {"period 7", Pattern(100000, "tuvwxyz")},
      {"period 1000", Pattern(200000, std::string(reinterpret_cast<const char*>(RandomBytes(1000, 2).data()), 1000))},
      {"words", Words(500000, 3)},
      {"random runs", {}},
  };
  std::mt19937 random(4);
  std::vector<uint8_t>& runs = samples.back().data;
  while (runs.size() < 200000) runs.insert(runs.end(), 1 + random() % 40, static_cast<uint8_t>(random() % 4));
  // Runs of one byte between literals, shorter and longer than a token the parse takes at once and
  // than the stretch it prices in one go, so runs cross its ends.
  std::vector<uint8_t> lengths = RandomBytes(1000, 7);
  for (size_t length : {3u, 4u, 31u, 47u, 48u, 49u, 255u, 256u, 257u, 40000u, 100000u}) {
    lengths.insert(lengths.end(), length, static_cast<uint8_t>(length));
    std::vector<uint8_t> gap = RandomBytes(1 + length % 13, static_cast<uint32_t>(length));
    lengths.insert(lengths.end(), gap.begin(), gap.end());
  }
  samples.push_back({"runs of many lengths", lengths});
  std::vector<uint8_t> library = MachineFile("/usr/lib/x86_64-linux-gnu/libc.so.6", 1 << 20);
  if (!library.empty()) samples.push_back({"libc", library});
  return samples;
}

TEST(Packer, RoundTripsAtEveryLevel) {
  for (const Sample& sample : Samples()) {
    for (int level = kMinPackLevel; level <= kMaxPackLevel; ++level) ExpectRoundTrip(sample.data, level, sample.name);
  }
}

TEST(Packer, ShortInputsOfEveryLength) {
  std::vector<uint8_t> data = Pattern(64, "aaab");
  for (size_t length = 0; length <= data.size(); ++length) {
    ExpectRoundTrip(std::vector<uint8_t>(data.begin(), data.begin() + length), kDefaultPackLevel, "prefix");
  }
}

TEST(Packer, SizesFollowTheData) {
  EXPECT_LT(PackBlock(std::vector<uint8_t>(1 << 20, 0)).size(), 64u);
  EXPECT_LT(PackBlock(Pattern(100000, "xyz")).size(), 2000u);
  std::vector<uint8_t> noise = RandomBytes(100000, 5);
  EXPECT_LE(PackBlock(noise).size(), noise.size() + 16);
  std::vector<uint8_t> words = Words(500000, 6);
  EXPECT_LT(PackBlock(words, kMaxPackLevel).size(), PackBlock(words, kMinPackLevel).size());
}

// A repeat just inside and just outside the default level's reach of near matches (4 MiB): the far
// table must find it, and the parse must code it as matches, not literals.
TEST(Packer, RepeatsAtTheWindowsEdge) {
  const size_t window = size_t(1) << 22;
  for (size_t distance : {window - 1, window, window + 1}) {
    std::vector<uint8_t> data = RandomBytes(distance, static_cast<uint32_t>(distance));
    data.insert(data.end(), data.begin(), data.begin() + 100000);
    ExpectRoundTrip(data, kDefaultPackLevel, "repeat at distance " + std::to_string(distance));
    EXPECT_LT(PackBlock(data).size(), distance + 20000) << "distance " << distance;
  }
}

TEST(Packer, PricedParseIsNoLargerThanLazy) {
  std::vector<uint8_t> words = Words(500000, 8);
  EXPECT_LE(PackBlock(words, kDefaultPackLevel).size(), PackBlock(words, 3).size());
  std::vector<uint8_t> library = MachineFile("/usr/lib/x86_64-linux-gnu/libc.so.6", 1 << 20);
  if (!library.empty()) {
    EXPECT_LE(PackBlock(library, kDefaultPackLevel).size(), PackBlock(library, 3).size());
  }
}

// A run of one byte longer than 2^28 saves more bits than an int holds; it is still one fill.
TEST(Packer, ARunPast2To28BytesIsOneFill) {
  std::vector<uint8_t> zeros((size_t(1) << 28) + 4096, 0);
  for (int level : {kMinPackLevel, kDefaultPackLevel}) {
    EXPECT_LT(PackBlock(zeros, level).size(), 64u) << "level " << level;
    ExpectRoundTrip(zeros, level, "a run of 2^28 + 4096 zeros");
  }
}

// A block of several parts (16 MiB each) packs to the same bytes on any number of threads, and a
// part finds matches in the history before it: here a repeat of the block's first 2 MiB, 18 MiB
// back, in the second part.
TEST(Packer, PartsPackTheSameOnAnyNumberOfThreads) {
  const size_t mib = size_t(1) << 20;
  std::vector<uint8_t> data = RandomBytes(18 * mib, 10);
  data.insert(data.end(), data.begin(), data.begin() + 2 * mib);
  const std::vector<uint8_t> words = Words(14 * mib, 11);
  data.insert(data.end(), words.begin(), words.end());
  std::fill(data.begin() + 16 * mib - 1000, data.begin() + 16 * mib + 1000, 0x55);  // a run across a part's end
  const std::vector<uint8_t> one = PackBlock(data.data(), data.size(), kDefaultPackLevel, nullptr, kUnboundedDistance, 1);
  for (unsigned threads : {2u, 0u}) {
    EXPECT_TRUE(one == PackBlock(data.data(), data.size(), kDefaultPackLevel, nullptr, kUnboundedDistance, threads))
        << threads << " threads";
  }
  std::vector<uint8_t> back(data.size());
  ASSERT_TRUE(UnpackTokens(one.data(), static_cast<int32_t>(one.size()), back.data(), static_cast<int32_t>(back.size())));
  EXPECT_TRUE(back == data);
  EXPECT_GE(CheckTokenWidths(one, static_cast<int32_t>(data.size())), 0);
  EXPECT_LT(one.size(), 18 * mib + PackBlock(words).size() + 100000) << "the repeat across the parts is not found";
}

// A distance bound below the smallest window the finder keeps: no match may reach past it.
TEST(Packer, KeepsASmallDistanceBound) {
  for (uint64_t bound : {64u, 1000u}) {
    for (int level : {3, kDefaultPackLevel, kMaxPackLevel}) {
      std::vector<uint8_t> words = Words(100000, 9);
      EXPECT_GE(CheckTokenWidths(PackBlock(words, level, nullptr, bound), static_cast<int32_t>(words.size()), bound), 0)
          << "bound " << bound << " level " << level;
    }
  }
}

TEST(Packer, RefusesBadLevels) {
  std::vector<uint8_t> data(10, 1);
  EXPECT_THROW(PackBlock(data, 0), std::invalid_argument);
  EXPECT_THROW(PackBlock(data, 10), std::invalid_argument);
  EXPECT_THROW(PackBlock(data, kDefaultPackLevel, nullptr, kMinMatchDistance - 1), std::invalid_argument);
}

}  // namespace
