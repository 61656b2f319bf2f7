// archive/unpack.cpp: the token decoder, writing into one buffer sized from the declared length.
#include "archive/unpack.h"

#include "archive/format.h"
#include "core/little_endian.h"
#include "core/string.h"

int32_t DeclaredUnpackedSize(const uint8_t* block, int32_t length) {
  if (block == nullptr || length < kPackedHeaderSize || LoadU32(block) != kPackedBlockMagic) return -1;
  return static_cast<int32_t>(LoadU32(block + 4));
}

bool TokenDecoder::DecodeUntil(int32_t limit) {
  RingProgress progress = decoder.Decode(limit < 0 ? 0 : limit);
  // A linear decoder's ring is never full and its input complete: anything else is a failure.
  return progress == kRingDone || progress == kRingLimit;
}

bool UnpackTokens(const uint8_t* block, int32_t length, uint8_t* output, int32_t expected) {
  TokenDecoder decoder(block, length, output, expected);
  return decoder.DecodeUntil(expected);
}

bool Unpack(String& block) {
  const uint8_t* packed = reinterpret_cast<const uint8_t*>(block.Data());
  int32_t expected = DeclaredUnpackedSize(packed, block.Length());
  if (expected < 0 || expected > kMaxUnpackedSize) return false;
  String output;
  // A damaged size may ask for more than the address space can give: that block is not valid.
  if (expected > 0 && !output.TryResize(expected)) return false;
  if (!UnpackTokens(packed, block.Length(), reinterpret_cast<uint8_t*>(output.Data()), expected)) return false;
  block = static_cast<String&&>(output);
  return true;
}
