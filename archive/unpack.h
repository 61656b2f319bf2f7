// archive/unpack.h: unpacks the archive's packed blocks (token format in archive/format.h).
#ifndef ARCHIVE_UNPACK_H
#define ARCHIVE_UNPACK_H

#include <stdint.h>

#include "archive/ring_unpack.h"

class String;

// Returns the unpacked size that a packed block declares (no valid block declares a negative one),
// or -1 when `block` is null, shorter than 8 bytes or does not begin with kPackedBlockMagic.
int32_t DeclaredUnpackedSize(const uint8_t* block, int32_t length);

// Decodes the token bits of a packed block (from bit 64) into `output`, which has room for exactly
// `expected` bytes. Returns true when the tokens produce exactly `expected` bytes; false when a
// token fails (its bits are missing, a match reaches before the start or into its own output, a
// token runs past `expected`) or the bits end early. The output is unspecified after a failure.
bool UnpackTokens(const uint8_t* block, int32_t length, uint8_t* output, int32_t expected);

// UnpackTokens in steps, so that the first bytes can be used while the rest are unpacked (on
// another thread: only the decoder writes the output, and only past Produced()). The ring decoder
// over a ring that never wraps.
class TokenDecoder {
 public:
  // As UnpackTokens' arguments; nothing is decoded yet. The default decoder has nothing to do (as
  // TokenDecoder(nullptr, 0, nullptr, 0)); all zero, so a global one is neither built at start-up
  // nor stored in the file.
  constexpr TokenDecoder() : decoder() {}
  TokenDecoder(const uint8_t* block, int32_t length, uint8_t* output, int32_t expected)
      : decoder(RingDecoder::Linear(block, length, output, expected)) {}
  // Decodes tokens until at least `limit` bytes (at most `expected`) are out. False when a token
  // fails, now or in an earlier step (as UnpackTokens); the output past Produced() is unspecified.
  bool DecodeUntil(int32_t limit);
  // The bytes decoded so far.
  int32_t Produced() const { return static_cast<int32_t>(decoder.Produced()); }
  bool Failed() const { return decoder.Failed(); }

 private:
  RingDecoder decoder;
};

// Replaces `block` by its unpacked content and returns true; returns false and leaves it unchanged
// when it is not a valid packed block. A declared size above kMaxUnpackedSize (more than a String
// can hold) fails too, and so does one whose buffer memory cannot give. The output buffer is
// allocated once at the declared size.
bool Unpack(String& block);

#endif
