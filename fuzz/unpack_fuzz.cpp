// fuzz/unpack_fuzz.cpp: Unpack on any bytes, checked against the plain token-by-token unpacker.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "archive/unpack.h"
#include "core/string.h"
#include "fuzz/reference_unpack.h"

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
  return 0;
}
