// fuzz/unpack_fuzz.cpp: Unpack on any bytes, checked against the plain token-by-token unpacker,
// and the ring decoder against Unpack: with a window as large as any declared size and the input
// whole it gives the same bytes or fails the same; fed in pieces it may fail where a token's
// prefix runs past its look-ahead, and otherwise gives the same bytes; through the smallest ring
// (which goes round many times) it fails where a match reaches past the window, and otherwise
// gives the same bytes.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "archive/unpack.h"
#include "core/string.h"
#include "fuzz/reference_unpack.h"
#include "tests/host/ring_unpack_util.h"

// Blocks declaring more than this are passed over, so each run stays short.
const int32_t kLargestDeclaredSize = 1 << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  int32_t length = static_cast<int32_t>(size);
  int32_t declared = DeclaredUnpackedSize(data, length);
  if (declared > kLargestDeclaredSize) return 0;
  String block(data, length);
  bool unpacked = Unpack(block);
  String expected;
  bool referenceUnpacked = ReferenceUnpack(data, length, expected);
  if (unpacked != referenceUnpacked) abort();
  if (unpacked && !block.Equals(expected)) abort();
  if (!unpacked && (block.Length() != length || (length > 0 && memcmp(block.Data(), data, size) != 0))) abort();
  std::vector<uint8_t> bytes(data, data + size);
  std::string whole = RingUnpackToText(bytes, 21, size, 1 << 30);
  std::string pieces = RingUnpackToText(bytes, 21, 1 + size % 4099, 1 + static_cast<int32_t>(size % 5003));
  std::string small = RingUnpackToText(bytes, kMinRingLog2, 1 + size % 8191, 1 + static_cast<int32_t>(size % 3001));
  std::string failed = "<failed>";
  if (!unpacked && (whole != failed || pieces != failed || small != failed)) abort();
  if (unpacked && whole != std::string(block.Text(), static_cast<size_t>(block.Length()))) abort();
  if (pieces != failed && pieces != whole) abort();
  if (small != failed && small != whole) abort();
  return 0;
}
