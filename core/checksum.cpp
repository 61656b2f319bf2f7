// core/checksum.cpp: the block checksum, summed in four independent lanes for bandwidth.
#include "core/checksum.h"

#include "core/little_endian.h"

// Adds 16-byte blocks in four lanes, then the leftover words, then the tail bytes. Addition modulo
// 2^32 can be reordered freely, so the result equals a plain sequential sum.
uint32_t Checksum(const void* data, int32_t length) {
  if (data == nullptr || length <= 0) return kChecksumSeed;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // Rounds down to whole words: length 23 gives 20, so one block, one single word and 3 tail
  // bytes.
  const uint8_t* wordsEnd = bytes + (length & ~3);
  uint32_t lane0 = kChecksumSeed, lane1 = 0, lane2 = 0, lane3 = 0;
  for (; wordsEnd - bytes >= 16; bytes += 16) {
    lane0 += LoadU32(bytes);
    lane1 += LoadU32(bytes + 4);
    lane2 += LoadU32(bytes + 8);
    lane3 += LoadU32(bytes + 12);
  }
  for (; bytes < wordsEnd; bytes += 4) lane0 += LoadU32(bytes);
  uint32_t sum = lane0 + lane1 + lane2 + lane3;
  // The sign extension is part of the result: a tail byte 0xFF subtracts 1.
  for (int32_t rest = length & 3; rest > 0; --rest, ++bytes) sum += static_cast<uint32_t>(static_cast<int8_t>(*bytes));
  return sum + static_cast<uint32_t>(length);
}

void PiecewiseChecksum::Add(const void* data, int32_t count) {
  if (data == nullptr || count <= 0) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  length += static_cast<uint32_t>(count);
  while (carried > 0 && carried < 4 && count > 0) {
    carry[carried++] = *bytes++;
    --count;
  }
  if (carried == 4) {
    sum += LoadU32(carry);
    carried = 0;
  }
  int32_t words = count & ~3;
  // Checksum of whole words is the seed, the words and their length.
  if (words > 0) sum += Checksum(bytes, words) - kChecksumSeed - static_cast<uint32_t>(words);
  for (int32_t i = words; i < count; ++i) carry[carried++] = bytes[i];
}

uint32_t PiecewiseChecksum::Value() const {
  uint32_t value = sum;
  for (int32_t i = 0; i < carried; ++i) value += static_cast<uint32_t>(static_cast<int8_t>(carry[i]));
  return value + length;
}
