// archive/ring_stream.h: the second pass of the ring: the stored bytes read again and unpacked
// (or copied, stored unpacked) into the ring by a thread of its own while the file loop takes the
// bytes out behind it, as the one-buffer path's unpacking thread does. The two sides meet through
// two counters, the bytes out and the bytes taken, each written by one side with interlocked
// (fenced) operations; a side waits on an event only when the other has nothing for it (the ring
// full, or the bytes asked for not yet out), and only then is it signalled, since every signal is
// a round trip to the server under wine (why no order of the two leaves both waiting:
// archive/ring_stream_waits.h). With volumes (which may have to be asked for again, by
// the window's thread) or without a thread, the loop unpacks as it takes. Win32 only.
#ifndef ARCHIVE_RING_STREAM_H
#define ARCHIVE_RING_STREAM_H

#include <stdint.h>
#include <windows.h>

#include "archive/ring_unpack.h"
#include "archive/stored_pieces.h"
#include "core/string.h"

class RingStream {
 public:
  // A ring of 2^windowLog2 bytes over `pieces` (taken over, deleted at Finish): the packed block,
  // or `storedSize` bytes stored unpacked when not `packed`. Reads a packed block's header at
  // once (CorruptArchive 60 when it declares no valid size), then starts the thread when
  // `threaded`.
  RingStream(StoredPieces* pieces, int32_t windowLog2, bool packed, int64_t storedSize,
             bool threaded);
  RingStream(const RingStream&) = delete;
  RingStream& operator=(const RingStream&) = delete;

  int64_t Expected() const { return expected; }
  int64_t Window() const { return window; }
  // The bytes the loop took so far.
  int64_t Taken() const { return taken; }
  // Returns once the stream's first `limit` bytes (at most all of them, at most Taken() + Window())
  // are out. A failure of the unpacking or of the reading ends the process (60, or the reading's).
  void Await(int64_t limit);
  // The unread bytes out so far that lie in one piece of the ring: their start and `count`.
  const uint8_t* Piece(int64_t& count) const;
  // Copies the next `count` unread bytes (out already: Await) to `destination`.
  void CopyOut(uint8_t* destination, int64_t count) const;
  // Takes `count` unread bytes, making room for the unpacking.
  void Take(int64_t count);
  // Takes every byte to the stream's end, ends the thread and reads the rest of the stored bytes;
  // false when the stored bytes of this pass do not agree with DataChecksum and the hash.
  bool Finish(const ArchiveHeader& header);

 private:
  static DWORD WINAPI ThreadMain(void* self);
  RingProgress ProduceUntil(int64_t limit);
  void WaitForRoom();
  int64_t Out() const;
  [[noreturn]] void EndWithFailure();

  String ring;
  String input;
  int64_t window;
  int64_t mask;
  int64_t expected;
  RingDecoder decoder;
  StoredPieces* pieces;
  int64_t taken = 0;  // the loop's count; `takenShared` is what the unpacking sees of it
  HANDLE thread = nullptr;
  HANDLE outEvent = nullptr;   // set once the bytes the loop waits for are out (auto-reset)
  HANDLE roomEvent = nullptr;  // set once the loop made room while the thread waits for it
  volatile LONG out = 0;
  volatile LONG takenShared = 0;
  volatile LONG failure = 0;  // kUnpackFailure or kReadFailure, set by the unpacking side
  volatile LONG loopWanted = 0;  // while the loop waits: the bytes out it waits for
  volatile LONG threadWaiting = 0;
};

#endif
