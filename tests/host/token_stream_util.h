// tests/host/token_stream_util.h: writes packed blocks token by token, so the tests can build streams
// the packer never makes (edge cases, broken tokens).
#ifndef TESTS_HOST_TOKEN_STREAM_UTIL_H
#define TESTS_HOST_TOKEN_STREAM_UTIL_H

#include <stdint.h>

#include <string>
#include <vector>

#include "archive/format.h"

class TokenWriter {
 public:
  // Appends the low `width` bits of `value`, least significant first.
  TokenWriter& Bits(uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
      if (bitCount % 8 == 0) bits.push_back(0);
      if ((value >> i) & 1) bits.back() |= static_cast<uint8_t>(1u << (bitCount % 8));
      ++bitCount;
    }
    return *this;
  }
  // A ReadVar field with `ones` prefix bits (the shortest that fits when ones < 0).
  TokenWriter& Var(int base, int step, uint64_t value, int ones = -1) {
    if (ones < 0) {
      ones = 0;
      while ((value >> (base + step * ones)) != 0) ++ones;
    }
    Bits((1ull << ones) - 1, ones + 1);
    int width = base + step * ones;
    return Bits(value, width > 32 ? 32 : width);
  }
  TokenWriter& Literals(const std::string& text) {
    Bits(0, 1).Var(kLiteralBase, kLiteralStep, text.size() - 1);
    for (unsigned char ch : text) Bits(ch, 8);
    return *this;
  }
  TokenWriter& Match(uint32_t length, uint32_t distance) {
    return Bits(0x1, 2).Var(kLengthBase, kLengthStep, length - 4).Var(kDistanceBase, kDistanceStep, distance - 4);
  }
  TokenWriter& Fill(uint8_t byte, uint32_t count) {
    return Bits(0x3, 2).Bits(byte, 8).Var(kFillBase, kFillStep, count - 3);
  }
  // The block: magic, declared size, the bits written so far.
  std::vector<uint8_t> Block(int32_t declaredSize, uint32_t magic = kPackedBlockMagic) const {
    std::vector<uint8_t> block(8);
    for (int i = 0; i < 4; ++i) {
      block[i] = static_cast<uint8_t>(magic >> (8 * i));
      block[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(declaredSize) >> (8 * i));
    }
    block.insert(block.end(), bits.begin(), bits.end());
    return block;
  }
  int64_t BitCount() const { return bitCount; }

 private:
  std::vector<uint8_t> bits;
  int64_t bitCount = 0;
};

#endif
