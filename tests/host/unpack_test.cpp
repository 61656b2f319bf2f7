// tests/host/unpack_test.cpp: the unpacker on hand-made token streams: every token, its limits and
// the ways a block fails.
#include "archive/unpack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "archive/format.h"

#include "core/string.h"
#include "tests/host/ring_unpack_util.h"
#include "tests/host/string_test_util.h"
#include "tests/host/token_stream_util.h"

namespace {

// Runs the unpacker on token streams assembled by TokenWriter, so that each token and limit can be
// tested on its own. Cases lists blocks with the expected text or "<failed>", and UnpackToText
// turns a block into a String, unpacks it in place and also checks that a failure leaves it
// unchanged. Two more tests cover blocks shorter than the header and the lower-level call that
// writes to a caller's buffer.
String ToString(const std::vector<uint8_t>& bytes) { return String(bytes.data(), static_cast<int32_t>(bytes.size())); }

// Unpacks `block`; on failure checks that the block is unchanged and returns "<failed>".
std::string UnpackToText(const std::vector<uint8_t>& block) {
  String packed = ToString(block);
  if (Unpack(packed)) return Bytes(packed);
  EXPECT_EQ(Bytes(packed), std::string(block.begin(), block.end()));
  return "<failed>";
}

struct UnpackCase {
  const char* name;
  std::vector<uint8_t> block;
  std::string expected;
};

std::vector<UnpackCase> Cases() {
  const std::string failed = "<failed>";
  // A block succeeds when its tokens yield exactly the declared size. A match may not be longer
  // than its distance, so length 5 at distance 4 fails, and it may not reach back past the start,
  // as distance 5 does after three bytes. In the last case both fields hold 6, which means length
  // 10 and distance 10, because 4 is subtracted when writing; 40 + 10 gives the declared 50.
  return {
      {"empty block declaring 0", TokenWriter().Block(0), ""},
      {"empty block declaring 1", TokenWriter().Block(1), failed},
      {"negative declared size", TokenWriter().Literals("a").Block(-1), failed},
      {"declared size beyond a String", TokenWriter().Fill('x', 3).Block(0x40000000), failed},
      // The String's buffer adds 33 bytes: 0x3FFFFFFF would overflow it, not fail the block.
      {"declared size 0x3FFFFFFF", TokenWriter().Fill('x', 3).Block(0x3FFFFFFF), failed},
      {"declared size one above the limit", TokenWriter().Fill('x', 3).Block(kMaxUnpackedSize + 1),
       failed},
      {"wrong magic", TokenWriter().Literals("abc").Block(3, 0x9EC72BA2), failed},
      {"literal run", TokenWriter().Literals("hello").Block(5), "hello"},
      {"literals across byte boundaries", TokenWriter().Fill('-', 3).Literals("xyz").Fill('+', 4).Block(10), "---xyz++++"},
      {"match at distance 4, length 4", TokenWriter().Literals("abcd").Match(4, 4).Block(8), "abcdabcd"},
      {"match at distance 4, length 5 overlaps", TokenWriter().Literals("abcde").Match(5, 4).Block(10), failed},
      {"match reaching before the start", TokenWriter().Literals("abc").Match(4, 5).Block(7), failed},
      {"long far match", TokenWriter().Literals("0123456789").Fill('.', 20).Match(10, 30).Block(40),
       "0123456789" + std::string(20, '.') + "0123456789"},
      {"fill of three", TokenWriter().Fill('z', 3).Block(3), "zzz"},
      {"fill of a large count", TokenWriter().Fill(0, 100000).Block(100000), std::string(100000, '\0')},
      {"tokens produce more than declared", TokenWriter().Literals("abcdef").Block(4), failed},
      {"fill runs past the declared size", TokenWriter().Fill('q', 9).Block(8), failed},
      {"bits end inside a literal run", TokenWriter().Bits(0, 1).Var(2, 2, 3).Bits('a', 8).Block(4), failed},
      {"bits end before the fill byte", TokenWriter().Bits(0x3, 2).Bits(0x5, 4).Block(3), failed},
      {"bits end before the declared size", TokenWriter().Literals("ab").Block(3), failed},
      {"bits after the last token are ignored", TokenWriter().Literals("ok").Bits(0xABCDEF, 24).Block(2), "ok"},
      // A ReadVar prefix wider than 32 bits still reads only 32 value bits.
      {"prefix beyond 32 bits", TokenWriter().Bits(0, 1).Var(2, 2, 1, 16).Bits('A', 8).Bits('B', 8).Block(2), "AB"},
      {"match length prefix of 30", TokenWriter().Literals(std::string(40, 'k')).Bits(0x1, 2).Var(2, 1, 6, 30)
                                         .Var(12, 2, 6).Block(50),
       std::string(50, 'k')},
  };
}

// The ring decoder gives the same bytes and the same failures, also with the input in pieces of
// one byte and the output taken a byte at a time.
TEST(Unpack, HandMadeStreams) {
  for (const UnpackCase& c : Cases()) {
    EXPECT_EQ(UnpackToText(c.block), c.expected) << c.name;
    EXPECT_EQ(RingUnpackToText(c.block, kMinRingLog2), c.expected) << c.name << " (ring)";
    EXPECT_EQ(RingUnpackToText(c.block, kMinRingLog2, 1, 1), c.expected) << c.name << " (ring, bytewise)";
  }
}

// The short loop decodes a literal run of up to 32 bytes and the match after it together: for each
// short length, ending at each distance from the end of the output (a fill after it) and of the
// input (literals after it), the same bytes, and a match running past the declared size fails.
TEST(Unpack, LiteralRunThenMatchNearTheEnds) {
  const std::string lead = "The bytes the matches copy from, and the literals after the match: a hundred and more of them, "
                           "all in one run.";
  for (int literal : {1, 2, 7, 8, 9, 16, 17, 31, 32, 33}) {
    for (int length : {4, 16, 17, 32, 33}) {
      for (int tail = 0; tail <= 100; ++tail) {
        for (bool fillTail : {true, false}) {
          if (fillTail && tail > 0 && tail < kMinFillLength) continue;
          std::string run = std::string(lead.rbegin(), lead.rbegin() + literal);
          int distance = std::max(length, literal + 20);
          std::string expected = lead + run;
          expected += expected.substr(expected.size() - distance, length);
          TokenWriter writer;
          writer.Literals(lead).Literals(run).Match(length, distance);
          std::string after = fillTail ? std::string(tail, '#') : lead.substr(0, tail);
          if (tail > 0 && fillTail) writer.Fill('#', tail);
          if (tail > 0 && !fillTail) writer.Literals(after);
          expected += after;
          int32_t size = static_cast<int32_t>(expected.size());
          std::string name = std::to_string(literal) + "+" + std::to_string(length) + (fillTail ? ", fill " : ", literals ") +
                             std::to_string(tail);
          EXPECT_EQ(UnpackToText(writer.Block(size)), expected) << name;
          EXPECT_EQ(RingUnpackToText(writer.Block(size), kMinRingLog2, 7, 5), expected) << name << " (ring)";
          if (tail == 0) {
            EXPECT_EQ(UnpackToText(writer.Block(size - 1)), "<failed>") << name << ", one byte short";
          }
        }
      }
    }
  }
}

TEST(Unpack, ShortOrMissingBlockFailsUnchanged) {
  for (int length = 0; length < 8; ++length) {
    std::vector<uint8_t> block = TokenWriter().Block(0);
    block.resize(length);
    EXPECT_EQ(UnpackToText(block), "<failed>") << length;
    EXPECT_EQ(RingUnpackToText(block, kMinRingLog2), "<failed>") << length;
  }
  String empty;
  EXPECT_FALSE(Unpack(empty));
  EXPECT_EQ(DeclaredUnpackedSize(nullptr, 8), -1);
}

TEST(Unpack, UnpackTokensNeedsRoomForTheDeclaredSize) {
  std::vector<uint8_t> block = TokenWriter().Literals("abc").Block(3);
  // A null output fails although the stream itself is good, as the next call with the same block
  // shows.
  EXPECT_FALSE(UnpackTokens(block.data(), static_cast<int32_t>(block.size()), nullptr, 3));
  // Exactly the declared size, so the unpacker needs no spare room or terminator.
  uint8_t out[3];
  EXPECT_TRUE(UnpackTokens(block.data(), static_cast<int32_t>(block.size()), out, 3));
  EXPECT_EQ(std::string(out, out + 3), "abc");
}

}  // namespace
