// archive/unpack.cpp: the token decoder, writing into one buffer sized from the declared length.
#include "archive/unpack.h"

#include <string.h>

#include "archive/bitreader.h"
#include "archive/format.h"
#include "archive/little_endian.h"
#include "core/string.h"

int32_t DeclaredUnpackedSize(const uint8_t* block, int32_t length) {
  if (block == nullptr || length < kPackedHeaderSize || LoadU32(block) != kPackedBlockMagic) return -1;
  return static_cast<int32_t>(LoadU32(block + 4));
}

namespace {

// Copies a match that never overlaps its own output (distance >= length). Short matches far enough
// back move as one 16-byte copy; the bytes past the match are overwritten by the tokens that follow.
inline void CopyMatch(uint8_t* out, const uint8_t* end, uint32_t distance, uint32_t length) {
  const uint8_t* from = out - distance;
  if (length <= 16 && distance >= 16 && end - out >= 16) {
    memcpy(out, from, 16);
    return;
  }
  memcpy(out, from, length);
}

}  // namespace

bool UnpackTokens(const uint8_t* block, int32_t length, uint8_t* output, int32_t expected) {
  if (expected < 0 || (expected > 0 && output == nullptr)) return false;
  BitReader bits(block, length, 8 * kPackedHeaderSize);
  uint8_t* out = output;
  uint8_t* const end = output + expected;
  uint32_t value = 0;
  while (out < end) {
    const uint64_t room = static_cast<uint64_t>(end - out);
    if (bits.ReadBit() == 0) {
      if (!bits.ReadVar(kLiteralBase, kLiteralStep, value)) return false;
      uint64_t count = static_cast<uint64_t>(value) + 1;
      if (count > room || !bits.ReadBits(out, 8 * static_cast<int64_t>(count))) return false;
      out += count;
      continue;
    }
    if (bits.ReadBit() == 0) {
      if (!bits.ReadVar(kLengthBase, kLengthStep, value)) return false;
      uint64_t matchLength = static_cast<uint64_t>(value) + kMinMatchLength;
      if (!bits.ReadVar(kDistanceBase, kDistanceStep, value)) return false;
      uint64_t distance = static_cast<uint64_t>(value) + kMinMatchDistance;
      if (distance > static_cast<uint64_t>(out - output) || matchLength > distance || matchLength > room) return false;
      CopyMatch(out, end, static_cast<uint32_t>(distance), static_cast<uint32_t>(matchLength));
      out += matchLength;
      continue;
    }
    uint8_t byte = 0;
    if (!bits.ReadBits(&byte, 8) || !bits.ReadVar(kFillBase, kFillStep, value)) return false;
    uint64_t count = static_cast<uint64_t>(value) + kMinFillLength;
    if (count > room) return false;
    memset(out, byte, count);
    out += count;
  }
  return true;
}

bool Unpack(String& block) {
  const uint8_t* packed = reinterpret_cast<const uint8_t*>(block.Data());
  int32_t expected = DeclaredUnpackedSize(packed, block.Length());
  if (expected < 0 || expected > kMaxUnpackedSize) return false;
  String output;
  output.Resize(expected);
  if (!UnpackTokens(packed, block.Length(), reinterpret_cast<uint8_t*>(output.Data()), expected)) return false;
  block = static_cast<String&&>(output);
  return true;
}
