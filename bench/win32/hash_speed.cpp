// bench/win32/hash_speed.cpp: the integrity hash candidates as the stub runs them (i686, under
// wine), against its unpacker on the same packed corpus: hash_speed PACKED-FILE. Prints the best of
// five runs of each and each hash's cost as a share of unpacking. Built and run by
// bench/hash-stub-speed.sh; XXH3 comes from the xxHash header, as the fast peer.
#include <windows.h>

#include <stdio.h>

#include <vector>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "archive/crc32c.h"
#include "archive/unpack.h"
#include "core/checksum.h"

namespace {

template <class Work>
double BestMilliseconds(const char* name, Work work) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  double best = 1e12;
  for (int run = 0; run < 5; ++run) {
    QueryPerformanceCounter(&start);
    volatile uint64_t result = work();
    (void)result;
    QueryPerformanceCounter(&end);
    double ms = static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
    if (ms < best) best = ms;
  }
  printf("%-10s %8.1f ms\n", name, best);
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  FILE* file = argc > 1 ? fopen(argv[1], "rb") : nullptr;
  if (!file) {
    fprintf(stderr, "usage: hash_speed PACKED-FILE\n");
    return 2;
  }
  fseek(file, 0, SEEK_END);
  std::vector<uint8_t> packed(static_cast<size_t>(ftell(file)));
  fseek(file, 0, SEEK_SET);
  size_t read = fread(packed.data(), 1, packed.size(), file);
  fclose(file);
  int32_t length = static_cast<int32_t>(read);
  int32_t size = DeclaredUnpackedSize(packed.data(), length);
  if (size < 0) return 1;
  std::vector<uint8_t> output(static_cast<size_t>(size));
  printf("%d stored bytes, %d unpacked\n", length, size);
  double unpack = BestMilliseconds("unpack", [&] {
    return static_cast<uint64_t>(UnpackTokens(packed.data(), length, output.data(), size));
  });
  double sum = BestMilliseconds("checksum", [&] { return static_cast<uint64_t>(Checksum(packed.data(), length)); });
  double crc = BestMilliseconds("crc32c", [&] { return static_cast<uint64_t>(Crc32c(0, packed.data(), length)); });
  double xxh3 = BestMilliseconds("xxh3", [&] { return static_cast<uint64_t>(XXH3_64bits(packed.data(), read)); });
  printf("share of unpacking: checksum %.1f%%, crc32c %.1f%%, xxh3 %.1f%%\n", 100 * sum / unpack,
         100 * crc / unpack, 100 * xxh3 / unpack);
  return 0;
}
