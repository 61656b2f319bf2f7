// archive/bitreader.h: reads the token bits of a packed block, least significant bit of each byte first.
#ifndef ARCHIVE_BITREADER_H
#define ARCHIVE_BITREADER_H

#include <stdint.h>

#include "core/little_endian.h"

// A reader over a borrowed byte block (the caller keeps it alive and owns it). Bit i of the stream
// is bit i % 8 of byte i / 8; a value of w bits has the first bit read as its least significant bit.
// Positions are 64-bit, so blocks above 256 MiB do not overflow them.
class BitReader {
 public:
  // A start outside the block leaves nothing to read.
  BitReader(const uint8_t* block, int32_t blockLength, int64_t start);

  // Returns the next bit and advances by one; returns 0 without moving when no bit is left.
  uint32_t ReadBit();

  // Copies the next `width` bits into `destination`, filling its bytes from bit 0 upwards (bits of
  // a last partial byte above the copied ones keep their values). Returns false without moving
  // when `destination` is null, `width` <= 0 or fewer than `width` bits are left.
  bool ReadBits(void* destination, int64_t width);

  // Reads a variable-width number: a prefix of 1 bits ended by a 0 (consumed; running out of bits
  // also ends it), each adding `step` to the width `base`; then min(width, 32) value bits. Returns
  // false when fewer than 2 bits are left at the start, `base` > 64, `step` is outside 1..16, or the
  // value bits are not all there (the prefix stays consumed). `value` is 0 on failure.
  bool ReadVar(int32_t base, int32_t step, uint32_t& value);

  int64_t BitPosition() const { return bitPosition; }
  int64_t BitsLeft() const { return totalBits - bitPosition; }

 private:
  static const int32_t kPeekBits = 57;  // bits a peek always holds, whatever the bit offset

  // The bits from the position on in a 64-bit word; zero bits past the end of the block.
  uint64_t Peek() const;
  uint64_t PeekNearEnd() const;
  bool ReadVarSlowly(int32_t base, int32_t step, uint32_t& value);
  void CopyBytes(uint8_t* destination, int64_t count);

  const uint8_t* data;
  int32_t length;
  int64_t totalBits;
  int64_t bitPosition;
};

inline uint64_t BitReader::Peek() const {
  int64_t byte = bitPosition >> 3;
  if (byte + 8 <= length) return LoadU64(data + byte) >> (bitPosition & 7);
  return PeekNearEnd();
}

inline uint32_t BitReader::ReadBit() {
  if (bitPosition >= totalBits) return 0;
  uint32_t bit = static_cast<uint32_t>((data[bitPosition >> 3] >> (bitPosition & 7)) & 1);
  ++bitPosition;
  return bit;
}

// The common case in one peek: a short prefix and a value of at most 32 bits, all inside the block.
inline bool BitReader::ReadVar(int32_t base, int32_t step, uint32_t& value) {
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

#endif
