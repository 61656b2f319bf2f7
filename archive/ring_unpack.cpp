// archive/ring_unpack.cpp: the ring decoder: a token's fields are read from the input buffer, then
// its bytes go into the ring piece by piece, as far as the ring has room and the input has bits.
#include "archive/ring_unpack.h"

#include <string.h>

#include "archive/format.h"
#include "core/little_endian.h"

namespace {

// The short tokens: one peek at their fields, their bytes moved in whole words. The run's ends
// keep every load and store of a token inside the buffers: kShortRunInput bytes may be read from
// a token's start, kShortRunRoom bytes written from its output's start (bytes past the token's own
// are rewritten by the tokens that follow; in a ring they lie farther back than any match reaches).
// Longer literals, matches and fills check their own ends.
const int32_t kShortRunInput = 80;
const int32_t kShortRunRoom = 72;
const int64_t kMaxRunReach = int64_t(1) << 31;

struct ShortRun {
  const uint8_t* in;  // the next token's first byte, and its first bit there
  uint32_t shift;
  const uint8_t* inEnd;
  uint8_t* out;
  uint8_t* writeEnd;        // the bytes that may be written
  uint8_t* tokenEnd;        // no token produces past this
  uint8_t* stop;            // the run ends once the output reaches this
  const uint8_t* floor;     // the ring's start: matches reach back no farther than `reach` bytes,
  uint32_t reach;           //   and across the start only once the ring went round (then `wrap`
  uint32_t wrap;            //   is its size, else 0)
};

// The low 32 bits of high:low shifted right by `count` (0..31). On i686 one double shift (the
// compiler makes a 64-bit shift of them, through the stack).
inline uint32_t ShiftPair(uint32_t low, uint32_t high, uint32_t count) {
#if defined(__i386__)
  __asm__("shrdl %%cl, %1, %0" : "+r"(low) : "r"(high), "c"(count) : "cc");
  return low;
#else
  return static_cast<uint32_t>((static_cast<uint64_t>(high) << 32 | low) >> (count & 31));
#endif
}

// 32 bits of the stream from bit `shift` (0..7) of `at`; reads 8 bytes.
inline uint32_t Peek32(const uint8_t* at, uint32_t shift) {
#if defined(__i386__)
  return ShiftPair(LoadU32(at), LoadU32(at + 4), shift);
#else
  return static_cast<uint32_t>(LoadU64(at) >> (shift & 7));
#endif
}

// 32 bits from bit `at` (0..31) of the token at bit `shift` of `in`, whose first 32 bits are
// `word`; right up to the token's bit 56.
inline uint32_t BitsAfter(const uint8_t* in, uint32_t shift, uint32_t word, uint32_t at) {
#if defined(__i386__)
  return ShiftPair(word, LoadU32(in + 4) >> shift, at);
#else
  (void)word;
  return static_cast<uint32_t>((LoadU64(in) >> (shift & 7)) >> at);
#endif
}

// 8 bytes of a literal run from bit `shift` of `source`; reads 9 bytes (8 with 8-byte peeks).
inline void CopyLiteral8(uint8_t* out, const uint8_t* source, uint32_t shift) {
#if defined(__i386__)
  StoreU32(out, Peek32(source, shift));
  StoreU32(out + 4, Peek32(source + 4, shift));
#else
  StoreU64(out, (LoadU64(source) >> (shift & 7)) | (static_cast<uint64_t>(source[8]) << 1 << (63 - (shift & 7))));
#endif
}

// The prefix ones of a field at bit `at` of a peek; at most 31 - at.
inline uint32_t PrefixOnes(uint32_t word, uint32_t at) { return __builtin_ctz((~word >> at) | 0x80000000u >> at); }

// 16 bytes of a match, all loaded before any is stored (no load waits on a store just made).
inline void Copy16(uint8_t* out, const uint8_t* from) {
#if defined(__i386__)
  uint32_t a = LoadU32(from), b = LoadU32(from + 4), c = LoadU32(from + 8), d = LoadU32(from + 12);
  StoreU32(out, a);
  StoreU32(out + 4, b);
  StoreU32(out + 8, c);
  StoreU32(out + 12, d);
#else
  uint8_t piece[16];
  memcpy(piece, from, 16);
  memcpy(out, piece, 16);
#endif
}

// The low `width` bits (0..32) of a word. Masks from a table: a mask made by a shift needs the one
// register that holds shift counts on i686, which the fields' shifts need too.
const uint32_t kLowMasks[33] = {
    0x0,       0x1,       0x3,        0x7,        0xF,        0x1F,       0x3F,       0x7F,       0xFF,
    0x1FF,     0x3FF,     0x7FF,      0xFFF,      0x1FFF,     0x3FFF,     0x7FFF,     0xFFFF,     0x1FFFF,
    0x3FFFF,   0x7FFFF,   0xFFFFF,    0x1FFFFF,   0x3FFFFF,   0x7FFFFF,   0xFFFFFF,   0x1FFFFFF,  0x3FFFFFF,
    0x7FFFFFF, 0xFFFFFFF, 0x1FFFFFFF, 0x3FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
inline uint32_t LowBits(uint32_t word, uint32_t width) { return word & kLowMasks[width]; }

// Decodes tokens until one needs the full decoder (a field wider than a peek, a match across the
// ring's end or beyond the history, a token past tokenEnd, bytes too near an end) or out reaches
// stop. Leaves `in`, `shift` and `out` past the last token decoded.
void DecodeShortRun(ShortRun& run) {
  // Locals all: the stores through `out` might otherwise alias the run's fields.
  const uint8_t* in = run.in;
  uint32_t shift = run.shift;
  uint8_t* out = run.out;
  const uint8_t* const inEnd = run.inEnd;
  const uint8_t* const inLast = inEnd - kShortRunInput;
  uint8_t* const writeEnd = run.writeEnd;
  uint8_t* const tokenEnd = run.tokenEnd;
  const uint8_t* const floor = run.floor;
  const uint32_t reach = run.reach;
  const uint32_t wrap = run.wrap;
  const uint8_t* const ringEnd = floor + wrap;
  // Short tokens start before this: kShortRunRoom bytes to write, and short of `stop`.
  uint8_t* const outBound = run.stop < writeEnd - kShortRunRoom + 1 ? run.stop : writeEnd - kShortRunRoom + 1;
  // The next token's first bits are peeked as soon as its start is known, before the loop's tests:
  // its decoding then waits on no value the compiler put aside. (A token decoded here ends at
  // least 12 bytes before the input's end, so the peek stays inside.)
  uint32_t word = in <= inLast ? Peek32(in, shift) : 0;
  for (;; word = Peek32(in, shift)) {
    if (out >= outBound || in > inLast) break;
    if ((word & 1) == 0) {
      // Literal run: 0, ReadVar(2, 2), the bytes.
      uint32_t ones = PrefixOnes(word, 1);
      if (ones > 8) break;
      uint32_t count = LowBits(word >> (2 + ones), 2 + 2 * ones) + 1;
      uint32_t start = shift + 4 + 3 * ones;
      const uint8_t* source = in + (start >> 3);
      uint32_t sourceShift = start & 7;
      if (count > static_cast<uint32_t>(tokenEnd - out)) break;
      // Eight bytes at a time, the last piece past the run's end.
      if (count > kShortRunRoom - 8 && (count + 8 > static_cast<uint32_t>(writeEnd - out) ||
                                        count + 12 > static_cast<uint32_t>(inEnd - source))) {
        break;
      }
      uint32_t i = 0;
      do {
        CopyLiteral8(out + i, source + i, sourceShift);
        i += 8;
      } while (i < count);
      in = source + count;
      shift = sourceShift;
      out += count;
      // A literal run is almost always followed by a match: decoded right here, without the
      // branch on the token's kind, when the run leaves it room (with at most 32 bytes of literal
      // the two write at most 64 bytes and read at most 44 from the literal's start).
      if (count > 32) continue;
      word = Peek32(in, shift);
      if ((word & 3) != 1) continue;
    } else if ((word & 2) != 0) {
      // Fill: 11, the byte, ReadVar(1, 1).
      uint32_t ones = PrefixOnes(word, 10);
      if (ones > 9) break;
      uint32_t count = LowBits(word >> (11 + ones), 1 + ones) + kMinFillLength;
      if (count > static_cast<uint32_t>(tokenEnd - out)) break;
      uint32_t byte = (word >> 2) & 0xFF;
      if (count <= kShortRunRoom - 8) {
        uint32_t bytes = byte * 0x01010101u;
        for (uint32_t i = 0; i < count; i += 8) {
          StoreU32(out + i, bytes);
          StoreU32(out + i + 4, bytes);
        }
      } else {
        memset(out, static_cast<int>(byte), count);
      }
      uint32_t end = shift + 12 + 2 * ones;
      in += end >> 3;
      shift = end & 7;
      out += count;
      continue;
    }
    // Match: 10, length ReadVar(2, 1), distance ReadVar(12, 2).
    uint32_t lengthOnes = PrefixOnes(word, 2);
    if (lengthOnes > 8) break;
    uint32_t length = LowBits(word >> (3 + lengthOnes), 2 + lengthOnes) + kMinMatchLength;
    // The distance from the token's first 57 bits: the first peek and the bits after it.
    uint32_t at = 5 + 2 * lengthOnes;
    uint32_t distanceOnes = PrefixOnes(word, at);
    if (distanceOnes > 9) break;  // values up to 30 bits: the distance stays in 32 bits
    uint32_t width = kDistanceBase + kDistanceStep * distanceOnes;
    uint32_t valueAt = at + distanceOnes + 1;
    uint32_t end = shift + valueAt + width;
    if (valueAt + width > 56) break;
    uint32_t valueWord = BitsAfter(in, shift, word, valueAt);
    uint32_t distance = LowBits(valueWord, width) + kMinMatchDistance;
    if (distance > reach || length > distance || length > static_cast<uint32_t>(tokenEnd - out)) break;
    // Word by word from the start: the bytes the match copies lie before `out` (distance >=
    // length), so any distance works; the words past its end are rewritten later.
    const uint8_t* from;
    if (distance <= static_cast<uint32_t>(out - floor)) {
      from = out - distance;
    } else {
      // From the ring's far end (reach < wrap): whole there, with the words read past the match.
      // No pointer before the ring is formed: on a 32-bit machine it may wrap round the address space.
      if (wrap == 0) break;
      from = out + (wrap - distance);
      if (static_cast<uint32_t>(ringEnd - from) < length + 32) break;
    }
    if (length <= 32) {
      // 32 bytes whatever the length: no branch on it.
      Copy16(out, from);
      Copy16(out + 16, from + 16);
    } else if (length + 16 <= static_cast<uint32_t>(writeEnd - out)) {
      for (uint32_t i = 0; i < length; i += 16) Copy16(out + i, from + i);
    } else {
      memcpy(out, from, length);
    }
    in += end >> 3;
    shift = end & 7;
    out += length;
  }
  run.in = in;
  run.shift = shift;
  run.out = out;
}

}  // namespace

RingDecoder::RingDecoder(uint8_t* ring, int32_t windowLog2, uint8_t* input, int32_t inputCapacity) : RingDecoder() {
  if (ring == nullptr || input == nullptr || windowLog2 < kMinRingLog2 || windowLog2 > kMaxRingLog2 ||
      inputCapacity < kMinRingInput) {
    failed = true;
    return;
  }
  this->ring = ring;
  this->input = input;
  this->inputCapacity = inputCapacity;
  window = int64_t(1) << windowLog2;
  size = window;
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

RingDecoder RingDecoder::Linear(const uint8_t* block, int32_t length, uint8_t* output, int32_t expected) {
  RingDecoder decoder;
  decoder.headerRead = true;
  decoder.inputComplete = true;
  decoder.expected = expected < 0 ? 0 : expected;
  if (expected < 0 || (expected > 0 && (output == nullptr || block == nullptr || length < kPackedHeaderSize))) {
    decoder.failed = true;
    return decoder;
  }
  decoder.ring = output;
  decoder.size = expected;
  decoder.mask = -1;  // never wraps
  decoder.window = int64_t(1) << 62;
  decoder.reach = decoder.window;
  // Only read: a complete input is never compacted.
  decoder.input = const_cast<uint8_t*>(block);
  decoder.inputEnd = length;
  decoder.bitPosition = 8 * kPackedHeaderSize;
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
  const int64_t room = expected - produced;
  uint32_t value = 0;
  if (ReadBit() == 0) {
    if (!ReadNumber(kLiteralBase, kLiteralStep, value)) return false;
    pending = kLiteralToken;
    left = static_cast<int64_t>(value) + 1;
  } else if (ReadBit() == 0) {
    if (!ReadNumber(kLengthBase, kLengthStep, value)) return false;
    left = static_cast<int64_t>(value) + kMinMatchLength;
    if (!ReadNumber(kDistanceBase, kDistanceStep, value)) return false;
    distance = static_cast<int64_t>(value) + kMinMatchDistance;
    // A match beyond the reach would read ring bytes that already hold later output.
    if (distance > produced || distance > reach || left > distance) return false;
    pending = kMatchToken;
  } else {
    if (!ReadValue(8, value)) return false;
    fillByte = static_cast<uint8_t>(value);
    if (!ReadNumber(kFillBase, kFillStep, value)) return false;
    pending = kFillToken;
    left = static_cast<int64_t>(value) + kMinFillLength;
  }
  return left <= room;
}

// Bit by bit: the short loop reads the common tokens, this only the rest.
uint32_t RingDecoder::ReadBit() {
  if (bitPosition >= 8 * static_cast<int64_t>(inputEnd)) return 0;
  uint32_t bit = (input[bitPosition >> 3] >> (bitPosition & 7)) & 1;
  ++bitPosition;
  return bit;
}

bool RingDecoder::ReadValue(int32_t width, uint32_t& value) {
  if (8 * static_cast<int64_t>(inputEnd) - bitPosition < width) return false;
  value = 0;
  for (int32_t i = 0; i < width; ++i) value |= ReadBit() << i;
  return true;
}

bool RingDecoder::ReadNumber(int32_t base, int32_t step, uint32_t& value) {
  int32_t width = base;
  // The prefix ends at a 0 or at the end of the bits (where ReadBit gives 0); a width above 32
  // reads 32 value bits.
  while (ReadBit() != 0) {
    width += step;
    if (width > 32) width = 32;
  }
  return ReadValue(width, value);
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
    if (size - at < piece) piece = size - at;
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
      CopyLiteral(ring + at, piece);
    } else if (pending == kMatchToken) {
      int64_t from = (produced - distance) & mask;
      if (size - from < piece) piece = size - from;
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

// Copies `count` whole bytes of bits (that many are there) from the bit position on.
void RingDecoder::CopyLiteral(uint8_t* to, int64_t count) {
  const uint8_t* from = input + (bitPosition >> 3);
  uint32_t shift = static_cast<uint32_t>(bitPosition & 7);
  bitPosition += 8 * count;
  int64_t i = 0;
  // Words while their 8-byte peeks stay among the bytes that hold bits of the run.
  for (; i + 8 < count; i += 4) StoreU32(to + i, Peek32(from + i, shift));
  for (; i < count; ++i) {
    uint32_t next = shift != 0 ? from[i + 1] : 0;
    to[i] = static_cast<uint8_t>((from[i] >> shift) | (next << (8 - shift)));
  }
}

// Runs the short tokens in place while the ring has room for their copies and the input enough
// bits; returns at the first token that needs StartToken, or once `stop` is reached.
void RingDecoder::DecodeShortTokens(int64_t stop) {
  int64_t at = produced & mask;
  int64_t writable = consumed + window - produced;
  if (size - at < writable) writable = size - at;
  int64_t tokenRoom = expected - produced;
  if (writable < tokenRoom) tokenRoom = writable;
  ShortRun run;
  run.in = input + (bitPosition >> 3);
  run.shift = static_cast<uint32_t>(bitPosition & 7);
  run.inEnd = input + inputEnd;
  run.out = ring + at;
  run.writeEnd = run.out + writable;
  run.tokenEnd = run.out + tokenRoom;
  run.stop = stop - produced < tokenRoom ? run.out + (stop - produced) : run.tokenEnd;
  run.floor = ring;
  run.reach = static_cast<uint32_t>(reach < kMaxRunReach ? reach : kMaxRunReach);
  run.wrap = produced >= size ? static_cast<uint32_t>(size) : 0;
  if (inputEnd < kShortRunInput || writable < kShortRunRoom) return;
  DecodeShortRun(run);
  produced += run.out - (ring + at);
  bitPosition = 8 * static_cast<int64_t>(run.in - input) + run.shift;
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
    if (size - at < piece) piece = size - at;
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
  int64_t first = size - at < count ? size - at : count;
  memcpy(destination, ring + at, static_cast<size_t>(first));
  memcpy(destination + first, ring, static_cast<size_t>(count - first));
}

const uint8_t* RingDecoder::UnreadPiece(int64_t& count) const {
  int64_t at = consumed & mask;
  count = produced - consumed;
  if (size - at < count) count = size - at;
  return ring + at;
}

void RingDecoder::Consume(int64_t count) {
  if (count < 0) return;
  consumed += count < produced - consumed ? count : produced - consumed;
}
