// bench/hash_bench.cpp: the candidates for the integrity record's hash of the stored data, against
// the work the stub does on the same bytes anyway (unpacking, the word-sum checksum), on the
// corpus (scripts/make-corpus.sh): CRC-32C as the stub carries it (archive/crc32c.h), SHA-256
// written here for the comparison (truncated to 32 bits it would fill the same field), and XXH3
// from the xxHash library as the fast peer. Ends with each hash's cost as a share of unpacking.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <xxhash.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/crc32c.h"
#include "bench/corpus_bytes.h"
#include "archive/unpack.h"
#include "builder/packer.h"
#include "core/checksum.h"

namespace {

// Times unpacking and four sums over the same packed corpus, then prints each sum's time as a
// percentage of the unpacking time. The benchmarks share one Corpus, loaded by the first of them
// that calls TheCorpus, from the directory in XARU_CORPUS or else build/corpus in the source tree.
// main runs them through TimeReporter, which keeps the times by function name for the closing
// table.
std::string CorpusDirectory() {
  if (const char* directory = getenv("XARU_CORPUS")) return directory;
  std::string source = __FILE__;
  return source.substr(0, source.rfind("/bench/")) + "/build/corpus";
}

// `packed` is what the benchmarks read; `output` is allocated once, so that unpacking is timed
// without an allocation.
struct Corpus {
  std::vector<uint8_t> data, packed, output;
};

Corpus& TheCorpus() {
  static Corpus corpus;
  // CorpusBytes throws rather than return nothing, so empty data means not loaded yet. Each
  // benchmark calls this before its loop, which keeps the loading out of the timing.
  if (!corpus.data.empty()) return corpus;
  std::string directory = CorpusDirectory();
  corpus.data = CorpusBytes(directory);
  corpus.packed = PackBlock(corpus.data);
  // UnpackTokens succeeds only when the tokens fill exactly the expected size, which is taken from
  // this vector.
  corpus.output.resize(corpus.data.size());
  return corpus;
}

// SHA-256, plain and unrolled by nothing: the candidate as the stub would carry it.
class Sha256 {
 public:
  // Hashes the whole 64-byte blocks in place, then a padded copy of the rest, and returns the
  // first of the eight state words.
  uint32_t Truncated(const uint8_t* data, size_t length) {
    uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    size_t whole = length / 64 * 64;
    for (size_t at = 0; at < whole; at += 64) Block(state, data + at);
    uint8_t tail[128] = {};
    size_t rest = length - whole;
    for (size_t i = 0; i < rest; ++i) tail[i] = data[whole + i];
    tail[rest] = 0x80;
    // The padding needs 9 bytes, the 0x80 mark and the 8-byte length: a rest of 55 still fits one
    // block, a rest of 56 takes two.
    size_t blocks = rest + 9 > 64 ? 2 : 1;
    uint64_t bits = static_cast<uint64_t>(length) * 8;
    // The bit length goes big-endian into the last 8 bytes: for a 3-byte input the final byte is
    // 24 and the seven before it are 0.
    for (int i = 0; i < 8; ++i) tail[blocks * 64 - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
    for (size_t b = 0; b < blocks; ++b) Block(state, tail + 64 * b);
    return state[0];
  }

 private:
  // `n` must lie between 1 and 31, since a shift by 32 is undefined; the calls below pass 2 to 25.
  static uint32_t Rotate(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
  static void Block(uint32_t* state, const uint8_t* block) {
    static const uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    uint32_t w[64];
    // Words are big-endian whatever the machine: bytes 61 62 63 80 (hex) give 0x61626380.
    for (int i = 0; i < 16; ++i)
      w[i] = static_cast<uint32_t>(block[4 * i]) << 24 | block[4 * i + 1] << 16 | block[4 * i + 2] << 8 | block[4 * i + 3];
    // Each further word mixes those 2, 7, 15 and 16 places back, so the loop must run upwards.
    for (int i = 16; i < 64; ++i) {
      uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
      uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
      uint32_t t1 = h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      // The order matters: each variable takes its neighbour's old value before that one is
      // overwritten, and `e` needs `d` before `d` becomes `c`.
      h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    // Added to the old state, not stored over it, which chains each block to those before it.
    state[0] += a, state[1] += b, state[2] += c, state[3] += d;
    state[4] += e, state[5] += f, state[6] += g, state[7] += h;
  }
};

// Each runs over the stored (packed) data, as the stub's check does; throughput is counted in
// stored bytes, and the summary compares the time per installer.
void Stored(benchmark::State& state) {
  // Called after the timing loop, when iterations() holds the number of passes made.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TheCorpus().packed.size()));
}

void UnpackStored(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    bool same = UnpackTokens(corpus.packed.data(), static_cast<int32_t>(corpus.packed.size()), corpus.output.data(),
                             static_cast<int32_t>(corpus.output.size()));
    // Keeps the result in use, so that the compiler cannot drop the call being timed.
    benchmark::DoNotOptimize(same);
  }
  Stored(state);
}

void ChecksumStored(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) benchmark::DoNotOptimize(Checksum(corpus.packed.data(), static_cast<int32_t>(corpus.packed.size())));
  Stored(state);
}

void Crc32cStored(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) benchmark::DoNotOptimize(Crc32c(0, corpus.packed.data(), static_cast<int64_t>(corpus.packed.size())));
  Stored(state);
}

void Sha256Stored(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  Sha256 sha;
  for (auto _ : state) benchmark::DoNotOptimize(sha.Truncated(corpus.packed.data(), corpus.packed.size()));
  Stored(state);
}

void Xxh3Stored(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) benchmark::DoNotOptimize(XXH3_64bits(corpus.packed.data(), corpus.packed.size()));
  Stored(state);
}

// All five report in the same unit, which main relies on when it divides one time by another.
BENCHMARK(UnpackStored)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ChecksumStored)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Crc32cStored)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Sha256Stored)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Xxh3Stored)->Unit(benchmark::kMillisecond)->MinTime(2);

class TimeReporter : public benchmark::ConsoleReporter {
 public:
  // Notes the times, then lets the base class print its usual table. A later run under the same
  // function name replaces the earlier time.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double unpack = reporter.times["UnpackStored"];
  // A command-line filter that leaves out UnpackStored makes the map yield 0 here; there is then
  // nothing to divide by.
  if (unpack <= 0) return 1;
  printf("\ncost of each hash over the stored data, as a share of unpacking it:\n");
  // With unpacking at 200 ms, a hash that takes 10 ms prints as 5.0%; one that was filtered out
  // prints as 0.0%.
  for (const char* name : {"ChecksumStored", "Crc32cStored", "Sha256Stored", "Xxh3Stored"})
    printf("  %-16s %5.1f%%\n", name, 100.0 * reporter.times[name] / unpack);
  return 0;
}
