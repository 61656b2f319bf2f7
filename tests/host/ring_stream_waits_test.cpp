// tests/host/ring_stream_waits_test.cpp: the unpacking thread's wait for room, driven through the
// orders of the two sides' steps that used to leave both waiting, for every window a ring may have
// (1..64 MiB packed, 16 MiB stored unpacked).
#include "archive/ring_stream_waits.h"

#include <gtest/gtest.h>

#include <stdint.h>

namespace {

const int64_t kMiB = 1 << 20;
const int64_t kWindows[] = {1 * kMiB, 2 * kMiB, 4 * kMiB, 16 * kMiB, 32 * kMiB, 64 * kMiB};

TEST(RingStreamWaits, EveryWindowHasARoomStepWithinIt) {
  for (int64_t window : kWindows) {
    EXPECT_GT(RingRoomStep(window), 0) << window;
    EXPECT_LE(RingRoomStep(window), window / 2) << window;
  }
  EXPECT_EQ(RingRoomStep(32 * kMiB), 16 * kMiB);
  EXPECT_EQ(RingRoomStep(16 * kMiB), 8 * kMiB);
}

// The thread filled the ring by the taken count it read at its step's start; the loop then took
// fewer bytes than the room step and waits for an entry that ends in the room it made: the thread
// must go on unpacking, or neither side moves.
TEST(RingStreamWaits, TheThreadNeverWaitsWhileTheLoopWaitsForBytesThereIsRoomFor) {
  const int64_t expected = 200 * kMiB;
  for (int64_t window : kWindows) {
    for (int64_t start : {int64_t(0), 3 * kMiB + 5}) {
      const int64_t produced = start + window;  // full at the step's start
      for (int64_t tookSince : {int64_t(1), RingRoomStep(window) - 1, RingRoomStep(window),
                                window - 1, window}) {
        const int64_t taken = start + tookSince;
        // Not yet waiting, the loop may still be about to take more: the thread may wait for room
        // (the loop's wait then wakes it).
        EXPECT_EQ(RingThreadWaitsForRoom(produced, taken, expected, window, false),
                  tookSince < RingRoomStep(window))
            << window << " " << tookSince;
        // The loop waits for at most taken + window bytes, more than are out.
        EXPECT_FALSE(RingThreadWaitsForRoom(produced, taken, expected, window, true))
            << window << " " << tookSince;
      }
      // Nothing taken since: the loop cannot be waiting for more than is out, and the thread has
      // nothing to unpack into, so it waits rather than spins.
      EXPECT_TRUE(RingThreadWaitsForRoom(produced, start, expected, window, true)) << window;
    }
  }
}

// Once the loop has taken every byte out, the thread always has its room step, whatever the window
// (a threshold of window - 4 MiB left a 1 MiB ring waiting until everything was taken).
TEST(RingStreamWaits, TheLoopTakingEverythingOutAlwaysMakesRoom) {
  const int64_t expected = 200 * kMiB;
  for (int64_t window : kWindows) {
    for (int64_t produced : {window, 7 * window + 11}) {
      EXPECT_FALSE(RingThreadWaitsForRoom(produced, produced, expected, window, false)) << window;
      EXPECT_FALSE(RingThreadWaitsForRoom(produced, produced - window + RingRoomStep(window),
                                          expected, window, false))
          << window;
    }
  }
}

TEST(RingStreamWaits, NoWaitOnceTheLoopTookTheWholeStream) {
  for (int64_t window : kWindows) {
    EXPECT_FALSE(RingThreadWaitsForRoom(window, window, window, window, false)) << window;
    EXPECT_FALSE(RingThreadWaitsForRoom(window + 5, window + 5, window + 5, window, true)) << window;
  }
}

}  // namespace
