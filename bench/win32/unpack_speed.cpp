// bench/win32/unpack_speed.cpp: the stub's two unpacking paths as the stub runs them (i686, its
// unpacker's flags, under wine) against zlib's inflate built for the same target, in alternating
// rounds: unpack_speed PACKED-FILE ZLIB-FILE WINDOW-LOG2 [ROUNDS]. The packed file is the block our
// builder writes (matches within the window); the one-buffer path unpacks it into one buffer, the
// ring path through a ring of 2^WINDOW-LOG2 bytes as the installer drives it (bench/ring_unpack_run.h).
// Prints each round's ratios to inflate and their median and worst. Built and run by bench/unpack-stub-speed.sh.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

#include "archive/unpack.h"
#include "bench/ring_unpack_run.h"

namespace {

std::vector<uint8_t> ReadWhole(const char* path) {
  std::vector<uint8_t> bytes;
  FILE* file = fopen(path, "rb");
  if (file == nullptr) return bytes;
  fseek(file, 0, SEEK_END);
  bytes.resize(static_cast<size_t>(ftell(file)));
  fseek(file, 0, SEEK_SET);
  size_t read = fread(bytes.data(), 1, bytes.size(), file);
  fclose(file);
  bytes.resize(read);
  return bytes;
}

double Seconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: unpack_speed PACKED-FILE ZLIB-FILE WINDOW-LOG2 [ROUNDS]\n");
    return 2;
  }
  std::vector<uint8_t> packed = ReadWhole(argv[1]);
  std::vector<uint8_t> zlib = ReadWhole(argv[2]);
  int32_t windowLog2 = atoi(argv[3]);
  int rounds = argc > 4 ? atoi(argv[4]) : 9;
  int32_t size = DeclaredUnpackedSize(packed.data(), static_cast<int32_t>(packed.size()));
  if (size < 0 || zlib.empty() || rounds < 1) {
    fprintf(stderr, "unpack_speed: no packed block or no zlib stream\n");
    return 1;
  }
  std::vector<uint8_t> output(static_cast<size_t>(size)), check(static_cast<size_t>(size));
  RingBuffers buffers(windowLog2);
  int32_t length = static_cast<int32_t>(packed.size());
  // Both paths and inflate give the same bytes before anything is timed.
  uLongf inflated = static_cast<uLongf>(size);
  if (!UnpackTokens(packed.data(), length, output.data(), size) ||
      !RingUnpack(packed, buffers, check.data()) || output != check ||
      uncompress(check.data(), &inflated, zlib.data(), zlib.size()) != Z_OK || inflated != static_cast<uLongf>(size) ||
      output != check) {
    fprintf(stderr, "unpack_speed: the paths and inflate do not agree\n");
    return 1;
  }
  printf("%d packed bytes, %d unpacked, zlib -9 %zu; ring 2^%d\n", length, size, zlib.size(), windowLog2);
  std::vector<double> oneRatios, ringRatios, oneSpeeds, ringSpeeds, inflateSpeeds;
  for (int round = 0; round < rounds; ++round) {
    double start = Seconds();
    UnpackTokens(packed.data(), length, output.data(), size);
    double one = Seconds() - start;
    start = Seconds();
    uLongf out = static_cast<uLongf>(size);
    uncompress(output.data(), &out, zlib.data(), zlib.size());
    double inflate = Seconds() - start;
    start = Seconds();
    RingUnpack(packed, buffers);
    double ringTime = Seconds() - start;
    double megabytes = size / 1e6;
    printf("round %d: one buffer %.0f MB/s, ring %.0f MB/s, inflate %.0f MB/s: %.2fx, %.2fx\n", round + 1,
           megabytes / one, megabytes / ringTime, megabytes / inflate, inflate / one, inflate / ringTime);
    oneRatios.push_back(inflate / one);
    ringRatios.push_back(inflate / ringTime);
    oneSpeeds.push_back(megabytes / one);
    ringSpeeds.push_back(megabytes / ringTime);
    inflateSpeeds.push_back(megabytes / inflate);
  }
  printf("median MB/s: one buffer %.0f, ring %.0f, inflate %.0f\n", Median(oneSpeeds), Median(ringSpeeds),
         Median(inflateSpeeds));
  printf("x inflate, %d alternating rounds: one buffer median %.2fx (worst %.2fx), ring median %.2fx (worst %.2fx)\n",
         rounds, Median(oneRatios), *std::min_element(oneRatios.begin(), oneRatios.end()), Median(ringRatios),
         *std::min_element(ringRatios.begin(), ringRatios.end()));
  return 0;
}
