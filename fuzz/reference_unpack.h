// fuzz/reference_unpack.h: the unpacker written plainly, token by token through the bit reader and the
// byte stream's writing face, to check the fast unpacker against.
#ifndef FUZZ_REFERENCE_UNPACK_H
#define FUZZ_REFERENCE_UNPACK_H

#include <stdint.h>

#include "archive/bitreader.h"
#include "archive/bytereader.h"
#include "archive/format.h"
#include "core/little_endian.h"
#include "core/string.h"

// Unpacks `block` into `result`; false when it is not a valid packed block. A token that would
// run past the declared size stops at once (the plain form would grow its buffer and fail at the end).
// A literal run whose bits are missing fails before its bytes are reserved: reserving first would
// count them as written and let a cut-off block end with unwritten bytes.
inline bool ReferenceUnpack(const uint8_t* block, int32_t length, String& result) {
  if (block == nullptr || length < kPackedHeaderSize || LoadU32(block) != kPackedBlockMagic) return false;
  const int32_t expected = static_cast<int32_t>(LoadU32(block + 4));
  if (expected < 0 || expected > kMaxUnpackedSize) return false;
  ByteReader writer;
  writer.Buffer().Resize(expected);
  BitReader bits(block, length, 8 * kPackedHeaderSize);
  uint32_t value = 0;
  while (writer.Position() < expected) {
    const int64_t room = expected - writer.Position();
    if (bits.ReadBit() == 0) {
      if (!bits.ReadVar(kLiteralBase, kLiteralStep, value)) break;
      int64_t count = static_cast<int64_t>(value) + 1;
      if (count > room || bits.BitsLeft() < 8 * count) break;
      uint8_t* target = writer.Reserve(static_cast<int32_t>(count));
      if (!bits.ReadBits(target, 8 * count)) break;
    } else if (bits.ReadBit() == 0) {
      if (!bits.ReadVar(kLengthBase, kLengthStep, value)) break;
      int64_t matchLength = static_cast<int64_t>(value) + kMinMatchLength;
      if (!bits.ReadVar(kDistanceBase, kDistanceStep, value)) break;
      int64_t from = writer.Position() - (static_cast<int64_t>(value) + kMinMatchDistance);
      if (from < 0 || from + matchLength > writer.Position() || matchLength > room) break;
      if (!writer.CopyWithin(static_cast<int32_t>(from), static_cast<int32_t>(matchLength))) break;
    } else {
      uint8_t byte = 0;
      if (!bits.ReadBits(&byte, 8) || !bits.ReadVar(kFillBase, kFillStep, value)) break;
      int64_t count = static_cast<int64_t>(value) + kMinFillLength;
      if (count > room || !writer.Fill(byte, static_cast<int32_t>(count))) break;
    }
  }
  if (writer.Position() != expected) return false;
  result = static_cast<String&&>(writer.Buffer());
  return true;
}

#endif
