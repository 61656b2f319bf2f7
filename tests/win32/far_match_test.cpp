// tests/win32/far_match_test.cpp: the token decoder as the stub runs it (32-bit pointers): a damaged
// match that reaches farther back than the output holds fails, on both paths, and never forms a
// pointer that wraps round the address space (which a 64-bit host test cannot show).
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "archive/ring_unpack.h"
#include "archive/unpack.h"
#include "tests/host/ring_unpack_util.h"
#include "tests/host/token_stream_util.h"

// 40 bytes, a match of 8 at `distance`, then enough tokens that the short loop decodes the match.
std::vector<uint8_t> BlockWithMatchAt(uint32_t distance) {
  TokenWriter writer;
  writer.Literals(std::string(40, 'a')).Match(8, distance);
  for (int i = 0; i < 64; ++i) writer.Literals("bcdefgh");
  return writer.Block(40 + 8 + 64 * 7);
}

TEST(FarMatch, FailsOnBothPaths) {
  const uint32_t distances[] = {40, 41, 5000, 1u << 20, (1u << 24) + 3, 1u << 28, (1u << 30) + 3};
  for (uint32_t distance : distances) {
    std::vector<uint8_t> block = BlockWithMatchAt(distance);
    std::vector<uint8_t> output(40 + 8 + 64 * 7);
    bool valid = distance <= 40;
    EXPECT_EQ(UnpackTokens(block.data(), static_cast<int32_t>(block.size()), output.data(),
                           static_cast<int32_t>(output.size())),
              valid)
        << distance;
    for (int32_t windowLog2 : {kMinRingLog2, 20}) {
      EXPECT_EQ(RingUnpackToText(block, windowLog2) == "<failed>", !valid) << distance << " " << windowLog2;
    }
  }
}
