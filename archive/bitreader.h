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
  // Out of line: the decoders' common tokens take their fast path without it, and one copy instead
  // of one per token field keeps 2 KiB off the stub at the same unpacking speed.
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

#endif
