// archive/unpack.cpp: the token decoder, writing into one buffer sized from the declared length.
#include "archive/unpack.h"

#include <string.h>

#include "archive/bitreader.h"
#include "archive/format.h"
#include "core/little_endian.h"
#include "core/string.h"

int32_t DeclaredUnpackedSize(const uint8_t* block, int32_t length) {
  if (block == nullptr || length < kPackedHeaderSize || LoadU32(block) != kPackedBlockMagic) return -1;
  return static_cast<int32_t>(LoadU32(block + 4));
}

namespace {

// Where the output and the token bits stand.
struct Decoder {
  const uint8_t* block;
  int32_t length;
  int64_t bitPosition;
  uint8_t* output;
  uint8_t* out;
  uint8_t* end;
};

const int32_t kPeekBits = 57;  // a 64-bit load shifted by the bit offset holds at least 57 bits

// Copies a match that never overlaps its own output (distance >= length). Short matches move in
// whole 8- or 16-byte pieces while there is room: the bytes past the match are rewritten by the
// tokens that follow.
inline void CopyMatch(uint8_t* out, uint64_t room, uint64_t distance, uint64_t length) {
  const uint8_t* from = out - distance;
  if (length <= 16 && distance >= 16 && room >= 16) {
    memcpy(out, from, 16);
  } else if (length <= 32 && distance >= 8 && room >= length + 8) {
    for (uint64_t i = 0; i < length; i += 8) memcpy(out + i, from + i, 8);
  } else {
    memcpy(out, from, static_cast<size_t>(length));
  }
}

// A match of the short path, where kShortTokenRoom bytes at `out` may be written. Up to 32 bytes
// move as two 16-byte pieces, both loaded before either is stored: the source bytes the match
// needs lie before `out` (distance >= length), so any distance works; the rest is rewritten by the
// tokens that follow. Longer ones (distance > 32) move 16 bytes a time while the last piece fits.
inline void CopyShortMatch(uint8_t* out, uint64_t room, uint64_t distance, uint64_t length) {
  static_assert(kShortTokenRoom >= 32, "the short path writes 32 bytes of a match");
  const uint8_t* from = out - distance;
  if (length <= 32) {
    uint8_t low[16], high[16];
    memcpy(low, from, 16);
    memcpy(high, from + 16, 16);
    memcpy(out, low, 16);
    memcpy(out + 16, high, 16);
  } else if (length + 15 <= room) {
    for (uint64_t i = 0; i < length; i += 16) memcpy(out + i, from + i, 16);
  } else {
    memcpy(out, from, static_cast<size_t>(length));
  }
}

// One token through the bit reader: near the ends of the input or the output, and for fields too
// wide for one peek. Returns false when the token fails.
bool DecodeToken(Decoder& decoder) {
  BitReader bits(decoder.block, decoder.length, decoder.bitPosition);
  const uint64_t room = static_cast<uint64_t>(decoder.end - decoder.out);
  uint32_t value = 0;
  uint64_t produced = 0;
  if (bits.ReadBit() == 0) {
    if (!bits.ReadVar(kLiteralBase, kLiteralStep, value)) return false;
    produced = static_cast<uint64_t>(value) + 1;
    if (produced > room || !bits.ReadBits(decoder.out, 8 * static_cast<int64_t>(produced))) return false;
  } else if (bits.ReadBit() == 0) {
    if (!bits.ReadVar(kLengthBase, kLengthStep, value)) return false;
    produced = static_cast<uint64_t>(value) + kMinMatchLength;
    if (!bits.ReadVar(kDistanceBase, kDistanceStep, value)) return false;
    uint64_t distance = static_cast<uint64_t>(value) + kMinMatchDistance;
    if (distance > static_cast<uint64_t>(decoder.out - decoder.output) || produced > distance || produced > room) {
      return false;
    }
    CopyMatch(decoder.out, room, distance, produced);
  } else {
    uint8_t byte = 0;
    if (!bits.ReadBits(&byte, 8) || !bits.ReadVar(kFillBase, kFillStep, value)) return false;
    produced = static_cast<uint64_t>(value) + kMinFillLength;
    if (produced > room) return false;
    memset(decoder.out, byte, static_cast<size_t>(produced));
  }
  decoder.out += produced;
  decoder.bitPosition = bits.BitPosition();
  return true;
}

// The prefix ones of a ReadVar field starting at bit `at` of the peeked word.
inline uint32_t PrefixOnes(uint64_t word, uint32_t at) { return __builtin_ctzll(~(word >> at)); }

inline uint64_t LowBits(uint64_t word, uint32_t width) { return word & ((1ull << width) - 1); }

// DecodeShortToken, inlined into the one-buffer decoder's loop but in the stub, whose bytes count
// (one copy serves its two decoders there).
#ifdef _WIN32
#define XARU_SHORT_TOKEN_INLINE inline
#else
#define XARU_SHORT_TOKEN_INLINE inline __attribute__((always_inline))
#endif
XARU_SHORT_TOKEN_INLINE int64_t DecodeShort(const uint8_t* block, int64_t& bitPosition, uint8_t* out, uint64_t room,
                                            uint64_t history) {
  const uint64_t word = LoadU64(block + (bitPosition >> 3)) >> (bitPosition & 7);
  if ((word & 1) == 0) {
    uint32_t ones = PrefixOnes(word, 1);
    uint32_t width = kLiteralBase + kLiteralStep * ones;
    uint32_t used = 2 + ones + width;
    if (width > 32 || used > kPeekBits) return 0;
    uint64_t count = LowBits(word >> (2 + ones), width) + 1;
    if (count > kShortLiteralRun || count > room) return 0;
    int64_t start = bitPosition + used;
    const uint8_t* source = block + (start >> 3);
    uint32_t shift = static_cast<uint32_t>(start & 7);
    // Eight bytes at a time, the last piece past the run's end.
    for (uint64_t i = 0; i < count; i += 8) {
      StoreU64(out + i, (LoadU64(source + i) >> shift) | (static_cast<uint64_t>(source[i + 8]) << 1 << (63 - shift)));
    }
    bitPosition = start + 8 * static_cast<int64_t>(count);
    return static_cast<int64_t>(count);
  }
  if ((word & 2) == 0) {
    uint32_t lengthOnes = PrefixOnes(word, 2);
    uint32_t lengthWidth = kLengthBase + kLengthStep * lengthOnes;
    uint32_t at = 3 + lengthOnes + lengthWidth;
    if (lengthWidth > 32 || at >= kPeekBits) return 0;
    uint32_t distanceOnes = PrefixOnes(word, at);
    uint32_t distanceWidth = kDistanceBase + kDistanceStep * distanceOnes;
    uint32_t used = at + distanceOnes + 1 + distanceWidth;
    if (distanceWidth > 32 || used > kPeekBits) return 0;
    uint64_t length = LowBits(word >> (3 + lengthOnes), lengthWidth) + kMinMatchLength;
    uint64_t distance = LowBits(word >> (at + distanceOnes + 1), distanceWidth) + kMinMatchDistance;
    if (distance > history || length > distance || length > room) return 0;
    CopyShortMatch(out, room, distance, length);
    bitPosition += used;
    return static_cast<int64_t>(length);
  }
  uint32_t ones = PrefixOnes(word, 10);
  uint32_t width = kFillBase + kFillStep * ones;
  uint32_t used = 11 + ones + width;
  if (width > 32 || used > kPeekBits) return 0;
  uint64_t count = LowBits(word >> (11 + ones), width) + kMinFillLength;
  if (count > room) return 0;
  memset(out, static_cast<int>((word >> 2) & 0xFF), static_cast<size_t>(count));
  bitPosition += used;
  return static_cast<int64_t>(count);
}

}  // namespace

int64_t DecodeShortToken(const uint8_t* block, int64_t& bitPosition, uint8_t* out, uint64_t room,
                         uint64_t history) {
  return DecodeShort(block, bitPosition, out, room, history);
}

TokenDecoder::TokenDecoder(const uint8_t* block, int32_t length, uint8_t* output, int32_t expected)
    : block(block), length(length), bitPosition(8 * kPackedHeaderSize), output(output), out(output),
      end(output), failed(false) {
  if (expected < 0 || (expected > 0 && output == nullptr)) {
    failed = true;
    return;
  }
  end = output + expected;
  if (block == nullptr || length < kPackedHeaderSize) failed = expected != 0;
}

bool TokenDecoder::DecodeUntil(int32_t limit) {
  if (failed) return false;
  uint8_t* stop = limit < end - output ? output + (limit < 0 ? 0 : limit) : end;
  if (out >= stop) return true;
  Decoder decoder = {block, length, bitPosition, output, out, end};
  const int64_t lastShortBit = 8 * (static_cast<int64_t>(length) - kShortTokenInput);
  // Short tokens while both ends are far; then (or for a token the short path declines) the full one.
  while (decoder.out < stop) {
    while (decoder.out < stop && decoder.end - decoder.out >= kShortTokenRoom && decoder.bitPosition <= lastShortBit) {
      int64_t count = DecodeShort(decoder.block, decoder.bitPosition, decoder.out,
                                  static_cast<uint64_t>(decoder.end - decoder.out),
                                  static_cast<uint64_t>(decoder.out - decoder.output));
      if (count == 0) break;
      decoder.out += count;
    }
    if (decoder.out >= stop || !DecodeToken(decoder)) break;
  }
  out = decoder.out;
  bitPosition = decoder.bitPosition;
  failed = out < stop;
  return !failed;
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
