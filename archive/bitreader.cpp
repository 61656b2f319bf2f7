// archive/bitreader.cpp: the bit reader's edge cases: the end of the block, long prefixes, long copies.
#include "archive/bitreader.h"

#include <string.h>

BitReader::BitReader(const uint8_t* block, int32_t blockLength, int64_t start)
    : data(block), length(block != nullptr && blockLength > 0 ? blockLength : 0),
      totalBits(8 * static_cast<int64_t>(length)), bitPosition(start) {
  if (start < 0 || start > totalBits) bitPosition = totalBits;
}

uint64_t BitReader::PeekNearEnd() const {
  if (bitPosition >= totalBits) return 0;
  int64_t byte = bitPosition >> 3;
  uint8_t tail[8] = {0};
  memcpy(tail, data + byte, static_cast<size_t>(length - byte));
  return LoadU64(tail) >> (bitPosition & 7);
}

// The common case in one peek: a short prefix and a value of at most 32 bits, all inside the block.
bool BitReader::ReadVar(int32_t base, int32_t step, uint32_t& value) {
  uint64_t bits = Peek();
  int32_t ones = __builtin_ctzll(~bits | (1ull << 63));
  int32_t width = base + step * ones;
  int32_t used = ones + 1 + width;
  if (base < 1 || base > 32 || step < 1 || step > 16 || width > 32 || used > kPeekBits || used > BitsLeft()) {
    return ReadVarSlowly(base, step, value);
  }
  value = static_cast<uint32_t>((bits >> (ones + 1)) & ((1ull << width) - 1));
  bitPosition += used;
  return true;
}

bool BitReader::ReadVarSlowly(int32_t base, int32_t step, uint32_t& value) {
  value = 0;
  if (BitsLeft() < 2 || base > 64 || step < 1 || step > 16) return false;
  int64_t width = base;
  for (;;) {
    int64_t left = BitsLeft();
    if (left == 0) break;  // ReadBit gives 0 for lack of input: the prefix ends unconsumed
    int64_t chunk = left < kPeekBits ? left : kPeekBits;
    int64_t ones = __builtin_ctzll(~Peek() | (1ull << 63));
    if (ones < chunk) {
      bitPosition += ones + 1;
      width += step * ones;
      break;
    }
    bitPosition += chunk;
    width += step * chunk;
    if (width > 64) width = 64;  // every width above 32 reads the same 32 bits
  }
  if (width > 64) width = 64;
  int64_t valueBits = width < 32 ? width : 32;
  uint8_t bytes[4] = {0};
  if (!ReadBits(bytes, valueBits)) return false;
  value = LoadU32(bytes);
  return true;
}

bool BitReader::ReadBits(void* destination, int64_t width) {
  if (destination == nullptr || width <= 0 || width > BitsLeft()) return false;
  uint8_t* out = static_cast<uint8_t*>(destination);
  int64_t wholeBytes = width >> 3;
  CopyBytes(out, wholeBytes);
  int32_t rest = static_cast<int32_t>(width & 7);
  if (rest != 0) {
    uint8_t mask = static_cast<uint8_t>((1u << rest) - 1);
    out[wholeBytes] = static_cast<uint8_t>((out[wholeBytes] & ~mask) | (Peek() & mask));
    bitPosition += rest;
  }
  return true;
}

// Copies `count` whole bytes of stream; the caller has checked that 8 * count bits are left.
void BitReader::CopyBytes(uint8_t* destination, int64_t count) {
  const uint8_t* source = data + (bitPosition >> 3);
  int32_t shift = static_cast<int32_t>(bitPosition & 7);
  bitPosition += 8 * count;
  if (shift == 0) {
    memcpy(destination, source, static_cast<size_t>(count));
    return;
  }
  // With a bit offset the last byte copied takes its high bits from source[count], which exists.
  int64_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word = (LoadU64(source + i) >> shift) | (static_cast<uint64_t>(source[i + 8]) << (64 - shift));
    StoreU64(destination + i, word);
  }
  for (; i < count; ++i) {
    destination[i] = static_cast<uint8_t>((source[i] >> shift) | (source[i + 1] << (8 - shift)));
  }
}
