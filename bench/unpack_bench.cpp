// bench/unpack_bench.cpp: the archive's unpacker, checksum and packer against their peers on the same
// corpus (scripts/make-corpus.sh): Unpack vs zlib inflate vs lz4, Checksum vs memcpy, packed size
// vs zlib -9 and lz4 HC, and the packer's speed at its default level. Ends with the ratios.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <lz4hc.h>
#include <stdio.h>
#include <string.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/unpack.h"
#include "builder/packer.h"
#include "core/checksum.h"

namespace {

std::string CorpusDirectory() {
  if (const char* directory = getenv("XARU_CORPUS")) return directory;
  std::string source = __FILE__;
  return source.substr(0, source.rfind("/bench/")) + "/build/corpus";
}

// The corpus as one block, files in the order of its manifest, and its packed forms.
struct Corpus {
  std::vector<uint8_t> data;
  std::vector<uint8_t> packed, zlib, lz4;
  std::vector<uint8_t> output;
};

Corpus& TheCorpus() {
  static Corpus corpus;
  if (!corpus.data.empty()) return corpus;
  std::string directory = CorpusDirectory();
  std::ifstream manifest(directory + "/MANIFEST");
  if (!manifest) throw std::runtime_error("no corpus in " + directory + ": run scripts/make-corpus.sh");
  std::string size, name;
  while (manifest >> size >> name) {
    std::ifstream file(directory + "/" + name, std::ios::binary);
    corpus.data.insert(corpus.data.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  corpus.output.resize(corpus.data.size());
  return corpus;
}

const std::vector<uint8_t>& Packed() {
  Corpus& corpus = TheCorpus();
  if (corpus.packed.empty()) corpus.packed = PackBlock(corpus.data);
  return corpus.packed;
}

const std::vector<uint8_t>& Zlib() {
  Corpus& corpus = TheCorpus();
  if (!corpus.zlib.empty()) return corpus.zlib;
  uLongf length = compressBound(corpus.data.size());
  corpus.zlib.resize(length);
  if (compress2(corpus.zlib.data(), &length, corpus.data.data(), corpus.data.size(), 9) != Z_OK) {
    throw std::runtime_error("zlib compress2 failed");
  }
  corpus.zlib.resize(length);
  return corpus.zlib;
}

const std::vector<uint8_t>& Lz4() {
  Corpus& corpus = TheCorpus();
  if (!corpus.lz4.empty()) return corpus.lz4;
  corpus.lz4.resize(LZ4_compressBound(static_cast<int>(corpus.data.size())));
  int length = LZ4_compress_HC(reinterpret_cast<const char*>(corpus.data.data()), reinterpret_cast<char*>(corpus.lz4.data()),
                               static_cast<int>(corpus.data.size()), static_cast<int>(corpus.lz4.size()), LZ4HC_CLEVEL_DEFAULT);
  if (length <= 0) throw std::runtime_error("LZ4_compress_HC failed");
  corpus.lz4.resize(length);
  return corpus.lz4;
}

void Processed(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TheCorpus().data.size()));
}

void Check(benchmark::State& state, bool same) {
  if (!same) state.SkipWithError("the round trip does not give back the corpus");
}

// Packing: once each, the size kept as a counter.
void PackOurs(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) corpus.packed = PackBlock(corpus.data);
  state.counters["packed_bytes"] = static_cast<double>(corpus.packed.size());
  Processed(state);
}

void PackZlib9(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    corpus.zlib.clear();
    Zlib();
  }
  state.counters["packed_bytes"] = static_cast<double>(corpus.zlib.size());
  Processed(state);
}

void PackLz4Hc(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    corpus.lz4.clear();
    Lz4();
  }
  state.counters["packed_bytes"] = static_cast<double>(corpus.lz4.size());
  Processed(state);
}

void UnpackOurs(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  const std::vector<uint8_t>& packed = Packed();
  bool same = true;
  for (auto _ : state) {
    same = UnpackTokens(packed.data(), static_cast<int32_t>(packed.size()), corpus.output.data(),
                        static_cast<int32_t>(corpus.output.size())) && same;
    benchmark::DoNotOptimize(corpus.output.data());
  }
  Check(state, same && corpus.output == corpus.data);
  Processed(state);
}

void InflateZlib(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  const std::vector<uint8_t>& packed = Zlib();
  bool same = true;
  for (auto _ : state) {
    uLongf length = corpus.output.size();
    same = uncompress(corpus.output.data(), &length, packed.data(), packed.size()) == Z_OK && same;
    benchmark::DoNotOptimize(corpus.output.data());
  }
  Check(state, same && corpus.output == corpus.data);
  Processed(state);
}

void DecompressLz4(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  const std::vector<uint8_t>& packed = Lz4();
  bool same = true;
  for (auto _ : state) {
    int length = LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()), reinterpret_cast<char*>(corpus.output.data()),
                                     static_cast<int>(packed.size()), static_cast<int>(corpus.output.size()));
    same = length == static_cast<int>(corpus.output.size()) && same;
    benchmark::DoNotOptimize(corpus.output.data());
  }
  Check(state, same && corpus.output == corpus.data);
  Processed(state);
}

void ChecksumOurs(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) benchmark::DoNotOptimize(Checksum(corpus.data.data(), static_cast<int32_t>(corpus.data.size())));
  Processed(state);
}

void Memcpy(benchmark::State& state) {
  Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    memcpy(corpus.output.data(), corpus.data.data(), corpus.data.size());
    benchmark::ClobberMemory();
  }
  Processed(state);
}

BENCHMARK(PackOurs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackZlib9)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackLz4Hc)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackOurs)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(InflateZlib)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(DecompressLz4)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ChecksumOurs)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond)->MinTime(2);

// Keeps each benchmark's throughput and counters for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.benchmark_name();
      for (const auto& counter : run.counters) values[name + "." + counter.first] = counter.second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Value(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> values;
};

void PrintRatios(const RatioReporter& reporter) {
  auto speed = [&reporter](const char* name) { return reporter.Value(std::string(name) + ".bytes_per_second") / 1e6; };
  auto size = [&reporter](const char* name) { return reporter.Value(std::string(name) + ".packed_bytes"); };
  double corpus = static_cast<double>(TheCorpus().data.size());
  printf("\ncorpus: %.0f bytes\n", corpus);
  printf("packed size: ours %.0f (%.2f%%), zlib -9 %.0f (%.2f%%), lz4 HC %.0f (%.2f%%)\n", size("PackOurs/iterations:1"),
         100 * size("PackOurs/iterations:1") / corpus, size("PackZlib9/iterations:1"), 100 * size("PackZlib9/iterations:1") / corpus,
         size("PackLz4Hc/iterations:1"), 100 * size("PackLz4Hc/iterations:1") / corpus);
  printf("packed size ratio: ours / zlib -9 = %.3f, ours / lz4 HC = %.3f\n",
         size("PackOurs/iterations:1") / size("PackZlib9/iterations:1"), size("PackOurs/iterations:1") / size("PackLz4Hc/iterations:1"));
  printf("packing speed (default level %d): %.1f MB/s (zlib -9 %.1f MB/s, lz4 HC %.1f MB/s)\n", kDefaultPackLevel,
         speed("PackOurs/iterations:1"), speed("PackZlib9/iterations:1"), speed("PackLz4Hc/iterations:1"));
  printf("unpack: %.0f MB/s = %.2fx zlib inflate (%.0f MB/s), %.2fx lz4 (%.0f MB/s)\n", speed("UnpackOurs/min_time:2.000"),
         speed("UnpackOurs/min_time:2.000") / speed("InflateZlib/min_time:2.000"), speed("InflateZlib/min_time:2.000"),
         speed("UnpackOurs/min_time:2.000") / speed("DecompressLz4/min_time:2.000"), speed("DecompressLz4/min_time:2.000"));
  printf("checksum: %.0f MB/s = %.2fx memcpy (%.0f MB/s)\n", speed("ChecksumOurs/min_time:2.000"),
         speed("ChecksumOurs/min_time:2.000") / speed("Memcpy/min_time:2.000"), speed("Memcpy/min_time:2.000"));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    TheCorpus();
  } catch (const std::exception& error) {
    fprintf(stderr, "unpack_bench: %s\n", error.what());
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
