// archive/ring_unpack.h: unpacks a packed block (token format in archive/format.h) whose matches
// reach back at most a declared window, through a ring of the window's size, with the packed bytes
// arriving in pieces: a stream of any size unpacks in the memory of its window and one input
// buffer, while its reader takes the bytes out behind the decoder.
#ifndef ARCHIVE_RING_UNPACK_H
#define ARCHIVE_RING_UNPACK_H

#include <stdint.h>

// The windows a ring may have: 2^kMinRingLog2 .. 2^kMaxRingLog2 bytes.
const int32_t kMinRingLog2 = 12;
const int32_t kMaxRingLog2 = 30;
// The input buffer holds at least this many bytes: a token's fields are decoded only once this
// many packed bytes after its start are there (or the last ones), so a token whose prefix runs
// longer fails as damaged.
const int32_t kRingTokenRoom = 4096;
const int32_t kMinRingInput = 2 * kRingTokenRoom;
// A ring of 2^w bytes takes matches up to 2^w - kRingSlack bytes back: the short copies of the
// decoder write a few bytes past a token's end, into ring bytes that then lie farther back than any
// match may reach.
const int32_t kRingSlack = 64;
inline int64_t RingReach(int32_t windowLog2) { return (int64_t(1) << windowLog2) - kRingSlack; }

enum RingProgress {
  kRingDone,        // the declared size is out
  kRingLimit,       // the bytes asked for are out
  kRingFull,        // the ring holds only bytes not yet taken: Consume some
  kRingNeedsInput,  // InputSpace wants more packed bytes
  kRingFailed       // damaged: a bad header, a failing token (as UnpackTokens), a match farther back
                    //   than RingReach, or bits that end early; stays failed
};

// The decoder over two buffers its owner keeps alive: `ring` of 2^windowLog2 bytes and `input` of
// `inputCapacity` bytes (at least kMinRingInput). Produces exactly the bytes UnpackTokens would,
// or fails where it fails, and also where a match reaches back more than the window. The same
// decoder serves the one-buffer path (Linear): a ring as large as the output that never wraps.
class RingDecoder {
 public:
  // Has nothing to do, and is all zero: a global one is neither built at start-up nor stored in
  // the file.
  constexpr RingDecoder()
      : ring(nullptr), size(0), mask(0), window(0), reach(0), input(nullptr), inputCapacity(0), inputEnd(0),
        bitPosition(0), inputComplete(false), headerRead(false), stored(false), failed(false), expected(0),
        produced(0), consumed(0), pending(kNoToken), left(0), distance(0), fillByte(0) {}
  // A window outside kMinRingLog2..kMaxRingLog2 or a short input buffer gives a failed decoder.
  RingDecoder(uint8_t* ring, int32_t windowLog2, uint8_t* input, int32_t inputCapacity);
  // The same ring over data stored unpacked: `storedSize` input bytes pass into the ring as they
  // are (too few of them fail).
  static RingDecoder Stored(uint8_t* ring, int32_t windowLog2, uint8_t* input,
                            int32_t inputCapacity, int64_t storedSize);
  // The token bits of a whole packed block (from bit 64; its declared size is not read) into
  // `output` of `expected` bytes, which nothing consumes: UnpackTokens' decoder.
  static RingDecoder Linear(const uint8_t* block, int32_t length, uint8_t* output, int32_t expected);

  // Where the next packed bytes go and how many fit (room is 0 after the last ones).
  uint8_t* InputSpace(int32_t& room);
  // `count` bytes were put at InputSpace; `last`: no more follow.
  void InputAdded(int32_t count, bool last);

  // Decodes until at least `limit` bytes are out (at most the declared size), the ring is full, or
  // more input is needed.
  RingProgress Decode(int64_t limit);

  // The declared size (-1 until the block's header was read), the bytes out, the bytes taken.
  int64_t Expected() const { return headerRead ? expected : -1; }
  int64_t Produced() const { return produced; }
  int64_t Consumed() const { return consumed; }
  bool Failed() const { return failed; }

  // Copies the next `count` unread bytes (at most Produced() - Consumed()) to `destination`
  // without taking them.
  void CopyUnread(uint8_t* destination, int64_t count) const;
  // The unread bytes that lie in one piece of the ring: their start, and their count in `count`
  // (0 when none is unread).
  const uint8_t* UnreadPiece(int64_t& count) const;
  // Takes `count` of the unread bytes (at most Produced() - Consumed()), making room in the ring.
  void Consume(int64_t count);

 private:
  enum Pending { kNoToken, kLiteralToken, kMatchToken, kFillToken };

  bool ReadHeader();
  RingProgress CopyStored(int64_t stop);
  void DecodeShortTokens(int64_t stop);
  bool StartToken();
  uint32_t ReadBit();
  bool ReadValue(int32_t width, uint32_t& value);
  bool ReadNumber(int32_t base, int32_t step, uint32_t& value);
  void CopyLiteral(uint8_t* to, int64_t count);
  bool EmitPending(int64_t stop, RingProgress& progress);
  int64_t WholeInputBytes() const;
  void Compact();
  RingProgress Fail();

  uint8_t* ring;
  int64_t size;    // the ring's bytes (the window, or the whole output of a linear decoder)
  int64_t mask;
  int64_t window;  // how far the output may run ahead of the bytes taken
  int64_t reach;   // the farthest a match may reach back
  uint8_t* input;
  int32_t inputCapacity;
  int32_t inputEnd;     // bytes held in `input`
  int64_t bitPosition;  // in `input`
  bool inputComplete;
  bool headerRead;
  bool stored;
  bool failed;
  int64_t expected;
  int64_t produced;
  int64_t consumed;
  Pending pending;  // the token being written out, `left` bytes of it still to come
  int64_t left;
  int64_t distance;
  uint8_t fillByte;
};

#endif
