// archive/ring_stream_waits.h: when the unpacking thread of the ring (archive/ring_stream.h) waits
// for the file loop to make room. Kept apart from the threads so that every window can be checked
// on its own.
//
// No interleaving leaves both sides waiting:
// - the loop waits only with loopWanted set and fewer bytes out than it asked for, and it never asks
//   for more than taken + window, so while it waits the ring has free room;
// - the thread waits only with threadWaiting set and, at its check, less than RingRoomStep free
//   while the loop does not wait, or no free room at all;
// - each side publishes its count or flag before it reads the other's (interlocked, fenced), so one
//   of the two always sees the other's change and sets the other's auto-reset event, which keeps a
//   signal given before the wait.
#ifndef ARCHIVE_RING_STREAM_WAITS_H
#define ARCHIVE_RING_STREAM_WAITS_H

#include <stdint.h>

// The room the thread waits for once the ring is full: half the window, so that each of its waits
// (two round trips: the loop's signal and the thread's wait) lets half a ring of entries through.
inline int64_t RingRoomStep(int64_t window) { return window / 2; }

// Whether the thread, `produced` bytes out, waits while the loop has taken `taken` of `expected`:
// never once the loop took everything; while the loop waits for bytes (`loopWaits`), only when the
// ring has no free room; else until RingRoomStep is free.
inline bool RingThreadWaitsForRoom(int64_t produced, int64_t taken, int64_t expected,
                                   int64_t window, bool loopWaits) {
  if (taken >= expected) return false;
  int64_t free = window - (produced - taken);
  return loopWaits ? free <= 0 : free < RingRoomStep(window);
}

#endif
