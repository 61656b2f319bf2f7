// bench/ring_unpack_run.h: the ring path over a whole packed block, as the installer's ring stream
// drives it: the packed bytes fed 1 MiB at a time, the unpacked ones taken as they come. Shared by
// the host and the Win32 unpacking benchmarks.
#ifndef BENCH_RING_UNPACK_RUN_H
#define BENCH_RING_UNPACK_RUN_H

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "archive/ring_unpack.h"

// Buffers of the ring of 2^windowLog2 bytes and its input, kept across runs.
struct RingBuffers {
  explicit RingBuffers(int32_t windowLog2) : windowLog2(windowLog2), ring(size_t(1) << windowLog2), input(1 << 20) {}
  int32_t windowLog2;
  std::vector<uint8_t> ring, input;
};

// Unpacks `packed`; the unpacked bytes are copied to `copy` when it is given (a check), else only
// taken. False when the decoder fails.
inline bool RingUnpack(const std::vector<uint8_t>& packed, RingBuffers& buffers, uint8_t* copy = nullptr) {
  RingDecoder decoder(buffers.ring.data(), buffers.windowLog2, buffers.input.data(),
                      static_cast<int32_t>(buffers.input.size()));
  size_t fed = 0;
  for (;;) {
    RingProgress progress = decoder.Decode(INT64_MAX);
    if (progress == kRingFailed) return false;
    if (progress == kRingNeedsInput) {
      int32_t room = 0;
      uint8_t* at = decoder.InputSpace(room);
      size_t count = std::min(static_cast<size_t>(room), packed.size() - fed);
      memcpy(at, packed.data() + fed, count);
      fed += count;
      decoder.InputAdded(static_cast<int32_t>(count), fed == packed.size());
      continue;
    }
    int64_t count = decoder.Produced() - decoder.Consumed();
    if (copy != nullptr) decoder.CopyUnread(copy + decoder.Consumed(), count);
    decoder.Consume(count);
    if (progress == kRingDone) return true;
  }
}

#endif
