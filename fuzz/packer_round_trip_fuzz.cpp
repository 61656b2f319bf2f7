// fuzz/packer_round_trip_fuzz.cpp: the builder's packer on any bytes at every level, unpacked again
// by the stub's unpacker.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "archive/unpack.h"
#include "builder/packer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 18) return 0;
  int level = kMinPackLevel + data[0] % kMaxPackLevel;
  std::vector<uint8_t> packed = PackBlock(data + 1, size - 1, level);
  std::vector<uint8_t> output(size - 1 + 1);
  if (!UnpackTokens(packed.data(), static_cast<int32_t>(packed.size()), output.data(), static_cast<int32_t>(size - 1))) abort();
  if (memcmp(output.data(), data + 1, size - 1) != 0) abort();
  return 0;
}
