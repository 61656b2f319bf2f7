// tests/host/ring_unpack_util.h: runs the ring decoder over a whole block as the installer would,
// the packed bytes fed and the unpacked ones taken in pieces of chosen sizes.
#ifndef TESTS_HOST_RING_UNPACK_UTIL_H
#define TESTS_HOST_RING_UNPACK_UTIL_H

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/ring_unpack.h"

// The unpacked bytes, or "<failed>" when the decoder fails. Input arrives `inputPiece` bytes at a
// time and output is taken `takePiece` bytes at a time (so a small one keeps the ring full).
inline std::string RingUnpackToText(const std::vector<uint8_t>& block, int32_t windowLog2,
                                    size_t inputPiece = 1 << 16, int32_t takePiece = 1 << 30) {
  std::vector<uint8_t> ring(size_t(1) << std::max(0, std::min(windowLog2, kMaxRingLog2)));
  std::vector<uint8_t> input(std::max<size_t>(4 * kMinRingInput, std::min(inputPiece, block.size())));
  RingDecoder decoder(ring.data(), windowLog2, input.data(), static_cast<int32_t>(input.size()));
  std::string out;
  size_t fed = 0;
  for (;;) {
    RingProgress progress = decoder.Decode(INT64_MAX);
    if (progress == kRingFailed) return "<failed>";
    if (progress == kRingNeedsInput) {
      int32_t room = 0;
      uint8_t* at = decoder.InputSpace(room);
      size_t count = std::min({static_cast<size_t>(room), inputPiece, block.size() - fed});
      if (count > 0) memcpy(at, block.data() + fed, count);
      fed += count;
      decoder.InputAdded(static_cast<int32_t>(count), fed == block.size());
      continue;
    }
    int64_t count = std::min<int64_t>(takePiece, decoder.Produced() - decoder.Consumed());
    std::vector<uint8_t> taken(static_cast<size_t>(count));
    decoder.CopyUnread(taken.data(), count);
    out.append(taken.begin(), taken.end());
    decoder.Consume(count);
    if (progress == kRingDone && decoder.Consumed() == decoder.Produced()) return out;
  }
}

#endif
