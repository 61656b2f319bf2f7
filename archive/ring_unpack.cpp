// archive/ring_unpack.cpp: the ring decoder: a token's fields are read from the input buffer, then
// its bytes go into the ring piece by piece, as far as the ring has room and the input has bits.
#include "archive/ring_unpack.h"

#include <string.h>

#include "archive/bitreader.h"
#include "archive/format.h"
#include "archive/unpack.h"
#include "core/little_endian.h"

RingDecoder::RingDecoder(uint8_t* ring, int32_t windowLog2, uint8_t* input, int32_t inputCapacity)
    : ring(ring), mask(0), window(0), reach(0), input(input), inputCapacity(inputCapacity) {
  if (ring == nullptr || input == nullptr || windowLog2 < kMinRingLog2 || windowLog2 > kMaxRingLog2 ||
      inputCapacity < kMinRingInput) {
    failed = true;
    this->inputCapacity = 0;
    return;
  }
  window = int64_t(1) << windowLog2;
  mask = window - 1;
  reach = RingReach(windowLog2);
}

RingDecoder RingDecoder::Stored(uint8_t* ring, int32_t windowLog2, uint8_t* input,
                                int32_t inputCapacity, int64_t storedSize) {
  RingDecoder decoder(ring, windowLog2, input, inputCapacity);
  decoder.stored = true;
  decoder.headerRead = true;
  decoder.expected = storedSize < 0 ? 0 : storedSize;
  return decoder;
}

uint8_t* RingDecoder::InputSpace(int32_t& room) {
  room = inputComplete || failed ? 0 : inputCapacity - inputEnd;
  return input + inputEnd;
}

void RingDecoder::InputAdded(int32_t count, bool last) {
  if (count > 0 && count <= inputCapacity - inputEnd) inputEnd += count;
  if (last) inputComplete = true;
}

int64_t RingDecoder::WholeInputBytes() const { return (8 * static_cast<int64_t>(inputEnd) - bitPosition) >> 3; }

// Moves the unread bytes to the front of the input buffer, so InputSpace has room behind them.
void RingDecoder::Compact() {
  int32_t start = static_cast<int32_t>(bitPosition >> 3);
  memmove(input, input + start, static_cast<size_t>(inputEnd - start));
  inputEnd -= start;
  bitPosition -= 8 * static_cast<int64_t>(start);
}

RingProgress RingDecoder::Fail() {
  failed = true;
  return kRingFailed;
}

bool RingDecoder::ReadHeader() {
  if (LoadU32(input) != kPackedBlockMagic) return false;
  int32_t declared = static_cast<int32_t>(LoadU32(input + 4));
  if (declared < 0 || declared > kMaxUnpackedSize) return false;
  expected = declared;
  bitPosition = 8 * kPackedHeaderSize;
  headerRead = true;
  return true;
}

// Reads the next token's fields and checks them as the one-buffer decoder does, against the whole
// declared size; false when the token fails.
bool RingDecoder::StartToken() {
  BitReader bits(input, inputEnd, bitPosition);
  const int64_t room = expected - produced;
  uint32_t value = 0;
  if (bits.ReadBit() == 0) {
    if (!bits.ReadVar(kLiteralBase, kLiteralStep, value)) return false;
    pending = kLiteralToken;
    left = static_cast<int64_t>(value) + 1;
  } else if (bits.ReadBit() == 0) {
    if (!bits.ReadVar(kLengthBase, kLengthStep, value)) return false;
    left = static_cast<int64_t>(value) + kMinMatchLength;
    if (!bits.ReadVar(kDistanceBase, kDistanceStep, value)) return false;
    distance = static_cast<int64_t>(value) + kMinMatchDistance;
    // A match beyond the reach would read ring bytes that already hold later output.
    if (distance > produced || distance > reach || left > distance) return false;
    pending = kMatchToken;
  } else {
    if (!bits.ReadBits(&fillByte, 8) || !bits.ReadVar(kFillBase, kFillStep, value)) return false;
    pending = kFillToken;
    left = static_cast<int64_t>(value) + kMinFillLength;
  }
  if (left > room) return false;
  bitPosition = bits.BitPosition();
  return true;
}

// Writes out the pending token as far as `stop`, the ring's room and the input allow; true when
// it is all out, else false with the reason in `progress`.
bool RingDecoder::EmitPending(int64_t stop, RingProgress& progress) {
  while (left > 0) {
    int64_t piece = left;
    if (produced >= stop) {
      progress = kRingLimit;
      return false;
    }
    if (stop - produced < piece) piece = stop - produced;
    int64_t free = consumed + window - produced;
    if (free == 0) {
      progress = kRingFull;
      return false;
    }
    if (free < piece) piece = free;
    int64_t at = produced & mask;
    if (window - at < piece) piece = window - at;
    if (pending == kLiteralToken) {
      int64_t whole = WholeInputBytes();
      if (whole == 0) {
        if (inputComplete) {
          progress = Fail();
          return false;
        }
        Compact();
        progress = kRingNeedsInput;
        return false;
      }
      if (whole < piece) piece = whole;
      BitReader bits(input, inputEnd, bitPosition);
      bits.ReadBits(ring + at, 8 * piece);
      bitPosition = bits.BitPosition();
    } else if (pending == kMatchToken) {
      int64_t from = (produced - distance) & mask;
      if (window - from < piece) piece = window - from;
      // At a distance of exactly the window both ends are the same bytes.
      memmove(ring + at, ring + from, static_cast<size_t>(piece));
    } else {
      memset(ring + at, fillByte, static_cast<size_t>(piece));
    }
    produced += piece;
    left -= piece;
  }
  pending = kNoToken;
  return true;
}

// Decodes short tokens in place while the ring has room for their copies and the input enough
// bits; false at the first token that needs StartToken (or once `stop` is reached).
bool RingDecoder::DecodeShortTokens(int64_t stop) {
  const int64_t lastShortByte = inputEnd - kShortTokenInput;
  while (produced < stop && (bitPosition >> 3) <= lastShortByte) {
    int64_t at = produced & mask;
    int64_t room = consumed + window - produced;
    if (window - at < room) room = window - at;
    if (room < kShortTokenRoom) return false;
    if (stop - produced < room) room = stop - produced;
    int64_t history = at < reach ? at : reach;
    int64_t count = DecodeShortToken(input, bitPosition, ring + at, static_cast<uint64_t>(room),
                                     static_cast<uint64_t>(history));
    if (count == 0) return false;
    produced += count;
  }
  return false;
}

// Stored bytes go into the ring as they came, as far as `stop`, the ring's room and the input.
RingProgress RingDecoder::CopyStored(int64_t stop) {
  for (;;) {
    if (produced >= expected) return kRingDone;
    if (produced >= stop) return kRingLimit;
    int64_t piece = stop - produced;
    int64_t free = consumed + window - produced;
    if (free == 0) return kRingFull;
    if (free < piece) piece = free;
    int64_t at = produced & mask;
    if (window - at < piece) piece = window - at;
    int64_t whole = inputEnd - (bitPosition >> 3);
    if (whole == 0) {
      if (inputComplete) return Fail();
      Compact();
      return kRingNeedsInput;
    }
    if (whole < piece) piece = whole;
    memcpy(ring + at, input + (bitPosition >> 3), static_cast<size_t>(piece));
    bitPosition += 8 * piece;
    produced += piece;
  }
}

RingProgress RingDecoder::Decode(int64_t limit) {
  if (failed) return kRingFailed;
  if (stored) return CopyStored(limit < expected ? limit : expected);
  if (!headerRead) {
    if (inputEnd < kPackedHeaderSize) {
      if (inputComplete) return Fail();
      return kRingNeedsInput;
    }
    if (!ReadHeader()) return Fail();
  }
  const int64_t stop = limit < expected ? limit : expected;
  for (;;) {
    RingProgress progress = kRingDone;
    if (pending != kNoToken && !EmitPending(stop, progress)) return progress;
    if (produced >= expected) return kRingDone;
    if (produced >= stop) return kRingLimit;
    if (!inputComplete && inputEnd - (bitPosition >> 3) < kRingTokenRoom) {
      Compact();
      return kRingNeedsInput;
    }
    DecodeShortTokens(stop);
    if (produced >= stop) continue;
    if (!inputComplete && inputEnd - (bitPosition >> 3) < kRingTokenRoom) continue;
    if (!StartToken()) return Fail();
  }
}

void RingDecoder::CopyUnread(uint8_t* destination, int64_t count) const {
  if (count > produced - consumed) count = produced - consumed;
  if (count <= 0) return;
  int64_t at = consumed & mask;
  int64_t first = window - at < count ? window - at : count;
  memcpy(destination, ring + at, static_cast<size_t>(first));
  memcpy(destination + first, ring, static_cast<size_t>(count - first));
}

const uint8_t* RingDecoder::UnreadPiece(int64_t& count) const {
  int64_t at = consumed & mask;
  count = produced - consumed;
  if (window - at < count) count = window - at;
  return ring + at;
}

void RingDecoder::Consume(int64_t count) {
  if (count < 0) return;
  consumed += count < produced - consumed ? count : produced - consumed;
}
