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
// or fails where it fails, and also where a match reaches back more than the window.
class RingDecoder {
 public:
  // A window outside kMinRingLog2..kMaxRingLog2 or a short input buffer gives a failed decoder.
  RingDecoder(uint8_t* ring, int32_t windowLog2, uint8_t* input, int32_t inputCapacity);
  // The same ring over data stored unpacked: `storedSize` input bytes pass into the ring as they
  // are (too few of them fail).
  static RingDecoder Stored(uint8_t* ring, int32_t windowLog2, uint8_t* input,
                            int32_t inputCapacity, int64_t storedSize);

  // Where the next packed bytes go and how many fit (room is 0 after the last ones).
  uint8_t* InputSpace(int32_t& room);
  // `count` bytes were put at InputSpace; `last`: no more follow.
  void InputAdded(int32_t count, bool last);

  // Decodes until `limit` bytes are out (at most the declared size), the ring is full, or more
  // input is needed.
  RingProgress Decode(int64_t limit);

  // The declared size (-1 until the block's header was read), the bytes out, the bytes taken.
  int64_t Expected() const { return expected; }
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
  bool DecodeShortTokens(int64_t stop);
  bool StartToken();
  bool EmitPending(int64_t stop, RingProgress& progress);
  int64_t WholeInputBytes() const;
  void Compact();
  RingProgress Fail();

  uint8_t* ring;
  int64_t mask;
  int64_t window;
  int64_t reach;  // the farthest a match may reach back
  uint8_t* input;
  int32_t inputCapacity;
  int32_t inputEnd = 0;    // bytes held in `input`
  int64_t bitPosition = 0; // in `input`
  bool inputComplete = false;
  bool headerRead = false;
  bool stored = false;
  bool failed = false;
  int64_t expected = -1;
  int64_t produced = 0;
  int64_t consumed = 0;
  Pending pending = kNoToken;  // the token being written out, `left` bytes of it still to come
  int64_t left = 0;
  int64_t distance = 0;
  uint8_t fillByte = 0;
};

#endif
