// bench/unpack_bench.cpp: the archive's unpacker, checksum and packer against their peers on the same
// corpora (scripts/make-corpus.sh, scripts/make-large-corpus.sh; folders as arguments or in
// XARU_CORPUS): Unpack (the one-buffer path, and the ring path on the block packed within the
// builder's window) vs zlib inflate vs lz4, Checksum vs memcpy, packed size and packing speed of
// the packer's levels (XARU_PACK_LEVELS, default "1,3,6,9") vs zlib -9, lz4 HC and xz -6 (the LZMA
// of an NSIS installer). Ends with the ratios of each corpus and with unpacking against inflate in
// alternating rounds.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <lz4hc.h>
#include <lzma.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/ring_unpack.h"
#include "archive/unpack.h"
#include "bench/corpus_bytes.h"
#include "bench/ring_unpack_run.h"
#include "builder/file_data.h"
#include "builder/packer.h"
#include "core/checksum.h"

namespace {

// The folders measured: the arguments left after the benchmark's own flags, else the ':'-separated
// list in XARU_CORPUS, else build/corpus.
std::vector<std::string> CorpusDirectories(int argc, char** argv) {
  std::vector<std::string> directories;
  for (int i = 1; i < argc; ++i) directories.push_back(argv[i]);
  if (!directories.empty()) return directories;
  if (const char* list = getenv("XARU_CORPUS")) {
    std::string rest = list;
    // Each pass takes the text before the first colon and erases it together with the colon, so
    // "a::b" yields a and b: the empty piece has its colon at position 0 and is dropped. What
    // remains after the last colon is added below.
    for (size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1)) {
      if (colon > 0) directories.push_back(rest.substr(0, colon));
    }
    if (!rest.empty()) directories.push_back(rest);
    // A list that is empty or holds nothing but colons counts as unset and falls through to the
    // default folder.
    if (!directories.empty()) return directories;
  }
  // The default is found from the path the compiler was given for this source, which therefore has
  // to contain "/bench/": /src/bench/unpack_bench.cpp gives /src/build/corpus.
  std::string source = __FILE__;
  return {source.substr(0, source.rfind("/bench/")) + "/build/corpus"};
}

// A corpus as one block, files in the order of its manifest, and its packed forms.
struct Corpus {
  std::string name;  // the folder's last component, which prefixes its benchmarks
  size_t files = 0;
  std::vector<uint8_t> data;
  // Each form is made on first use and kept; an empty vector means "not made yet", which is what
  // the accessors below test.
  std::vector<uint8_t> packed, zlib, lz4, xz;
  std::vector<uint8_t> windowed;  // packed as the builder packs the file data, for the ring
  // Scratch space as large as data, shared by the unpacking and memcpy benchmarks. Each overwrites
  // it, so its contents mean something only right after a run.
  std::vector<uint8_t> output;
};

Corpus LoadCorpus(const std::string& directory) {
  Corpus corpus;
  // Trailing slashes go first, else the name would come out empty: "corpus/large/" becomes
  // "corpus/large" and then "large". With no slash left, rfind gives npos, npos + 1 wraps to 0 and
  // the whole text is the name. The name thus holds no slash, which RatioReporter relies on when
  // it counts slashes.
  std::string trimmed = directory.substr(0, directory.find_last_not_of('/') + 1);
  corpus.name = trimmed.substr(trimmed.rfind('/') + 1);
  corpus.data = CorpusBytes(directory, &corpus.files);
  corpus.output.resize(corpus.data.size());
  return corpus;
}

// Reuses what PackOurs left in the corpus and packs only when that benchmark has not run, for
// instance because a filter excluded it. The reference refers to the member itself, so a later
// assignment to it shows through.
const std::vector<uint8_t>& Packed(Corpus& corpus) {
  if (corpus.packed.empty()) corpus.packed = PackBlock(corpus.data);
  return corpus.packed;
}

// The window given to the packer is derived from kDataWindowLog2, the same constant that sizes the
// RingBuffers in UnpackRing and PrintInterleavedUnpack. The three must change together, or the
// block may refer further back than the ring holds.
const std::vector<uint8_t>& Windowed(Corpus& corpus) {
  if (corpus.windowed.empty()) {
    corpus.windowed = PackBlock(corpus.data, kDefaultPackLevel, nullptr, RingReach(kDataWindowLog2));
  }
  return corpus.windowed;
}

const std::vector<uint8_t>& Zlib(Corpus& corpus) {
  if (!corpus.zlib.empty()) return corpus.zlib;
  // In and out: the capacity of the buffer going into compress2, the bytes written coming out. The
  // vector is first sized for the worst case and then cut to the real length.
  uLongf length = compressBound(corpus.data.size());
  corpus.zlib.resize(length);
  if (compress2(corpus.zlib.data(), &length, corpus.data.data(), corpus.data.size(), 9) != Z_OK) {
    throw std::runtime_error("zlib compress2 failed");
  }
  corpus.zlib.resize(length);
  return corpus.zlib;
}

const std::vector<uint8_t>& Lz4(Corpus& corpus) {
  if (!corpus.lz4.empty()) return corpus.lz4;
  // The LZ4 interface takes int sizes, so the corpus has to fit in one. The compressor reports
  // failure as a length of 0, which is tested below.
  corpus.lz4.resize(LZ4_compressBound(static_cast<int>(corpus.data.size())));
  int length = LZ4_compress_HC(reinterpret_cast<const char*>(corpus.data.data()), reinterpret_cast<char*>(corpus.lz4.data()),
                               static_cast<int>(corpus.data.size()), static_cast<int>(corpus.lz4.size()), LZ4HC_CLEVEL_DEFAULT);
  if (length <= 0) throw std::runtime_error("LZ4_compress_HC failed");
  corpus.lz4.resize(length);
  return corpus.lz4;
}

// The levels measured besides the default: XARU_PACK_LEVELS, a ','-separated list.
std::vector<int> PackLevels() {
  const char* list = getenv("XARU_PACK_LEVELS");
  std::string rest = list != nullptr ? list : "1,3,6,9";
  std::vector<int> levels;
  // Walks the text in place. strtol moves end past the number it reads, and the inner loop then
  // skips to the next digit, so "1,,x9" gives 1 and 9. Either step advances at least one
  // character, so the loop ends even on text without digits. An empty setting gives no levels.
  for (char* end = &rest[0]; *end != 0;) {
    long level = strtol(end, &end, 10);
    // Numbers outside the packer's range are dropped silently, not clamped.
    if (level >= kMinPackLevel && level <= kMaxPackLevel) levels.push_back(static_cast<int>(level));
    while (*end != 0 && (*end < '0' || *end > '9')) ++end;
  }
  return levels;
}

// Counts unpacked bytes in both directions, so packing and unpacking speeds share one scale
// whatever the packed size. The library turns this into the bytes_per_second counter that
// PrintRatios looks up.
void Processed(benchmark::State& state, const Corpus& corpus) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(corpus.data.size()));
}

void Check(benchmark::State& state, bool same) {
  if (!same) state.SkipWithError("the round trip does not give back the corpus");
}

// Packing: once each, the size kept as a counter.
void PackOurs(benchmark::State& state, Corpus* corpus) {
  // The result stays in the corpus, so Packed() need not pack the same data again for the
  // unpacking benchmarks.
  for (auto _ : state) corpus->packed = PackBlock(corpus->data);
  state.counters["packed_bytes"] = static_cast<double>(corpus->packed.size());
  Processed(state, *corpus);
}

void PackLevel(benchmark::State& state, Corpus* corpus) {
  const int level = static_cast<int>(state.range(0));
  // Kept local so that corpus->packed goes on holding the block PackOurs made; the size leaves
  // only through the counter.
  std::vector<uint8_t> packed;
  for (auto _ : state) packed = PackBlock(corpus->data, level);
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
  Processed(state, *corpus);
}

void PackXz6(benchmark::State& state, Corpus* corpus) {
  for (auto _ : state) {
    // Grown back to the worst case on each pass, because the end of the pass cuts it to the real
    // length.
    corpus->xz.resize(lzma_stream_buffer_bound(corpus->data.size()));
    // The encoder writes from this position and advances it, so it has to start at 0 and ends as
    // the packed size.
    size_t length = 0;
    if (lzma_easy_buffer_encode(6, LZMA_CHECK_NONE, nullptr, corpus->data.data(), corpus->data.size(), corpus->xz.data(),
                                &length, corpus->xz.size()) != LZMA_OK) {
      state.SkipWithError("lzma_easy_buffer_encode failed");
      // SkipWithError does not leave a range-for loop by itself.
      break;
    }
    corpus->xz.resize(length);
  }
  state.counters["packed_bytes"] = static_cast<double>(corpus->xz.size());
  Processed(state, *corpus);
}

void PackZlib9(benchmark::State& state, Corpus* corpus) {
  for (auto _ : state) {
    // Emptying the vector makes Zlib() compress again; otherwise it would return the kept result
    // and the loop would time nothing. PackLz4Hc does the same for Lz4().
    corpus->zlib.clear();
    Zlib(*corpus);
  }
  state.counters["packed_bytes"] = static_cast<double>(corpus->zlib.size());
  Processed(state, *corpus);
}

void PackLz4Hc(benchmark::State& state, Corpus* corpus) {
  for (auto _ : state) {
    corpus->lz4.clear();
    Lz4(*corpus);
  }
  state.counters["packed_bytes"] = static_cast<double>(corpus->lz4.size());
  Processed(state, *corpus);
}

void UnpackOurs(benchmark::State& state, Corpus* corpus) {
  // Fetched before the loop, so any packing it sets off stays out of the measured time.
  const std::vector<uint8_t>& packed = Packed(*corpus);
  bool same = true;
  for (auto _ : state) {
    // The call stands left of && so that it runs on every pass; with same first, one failure would
    // short-circuit the rest and time an empty loop.
    same = UnpackTokens(packed.data(), static_cast<int32_t>(packed.size()), corpus->output.data(),
                        static_cast<int32_t>(corpus->output.size())) && same;
    benchmark::DoNotOptimize(corpus->output.data());
  }
  // The bytes are compared once, after timing, and so vouch for the last pass; the earlier ones
  // are covered by their return values alone.
  Check(state, same && corpus->output == corpus->data);
  Processed(state, *corpus);
}

void UnpackRing(benchmark::State& state, Corpus* corpus) {
  const std::vector<uint8_t>& packed = Windowed(*corpus);
  RingBuffers buffers(kDataWindowLog2);
  // One untimed run copies the output out of the ring and compares it. The timed runs pass no
  // copy, so they measure decoding without the cost of an extra copy and check only that the
  // decoder succeeds.
  bool same = RingUnpack(packed, buffers, corpus->output.data()) && corpus->output == corpus->data;
  for (auto _ : state) same = RingUnpack(packed, buffers) && same;
  Check(state, same);
  Processed(state, *corpus);
}

void InflateZlib(benchmark::State& state, Corpus* corpus) {
  const std::vector<uint8_t>& packed = Zlib(*corpus);
  bool same = true;
  for (auto _ : state) {
    // Set anew on each pass, since uncompress replaces the capacity with the number of bytes it
    // produced.
    uLongf length = corpus->output.size();
    same = uncompress(corpus->output.data(), &length, packed.data(), packed.size()) == Z_OK && same;
    benchmark::DoNotOptimize(corpus->output.data());
  }
  Check(state, same && corpus->output == corpus->data);
  Processed(state, *corpus);
}

void DecompressLz4(benchmark::State& state, Corpus* corpus) {
  const std::vector<uint8_t>& packed = Lz4(*corpus);
  bool same = true;
  for (auto _ : state) {
    int length = LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()), reinterpret_cast<char*>(corpus->output.data()),
                                     static_cast<int>(packed.size()), static_cast<int>(corpus->output.size()));
    // A malformed block gives a negative length, so this one comparison catches both failure and a
    // short result.
    same = length == static_cast<int>(corpus->output.size()) && same;
    benchmark::DoNotOptimize(corpus->output.data());
  }
  Check(state, same && corpus->output == corpus->data);
  Processed(state, *corpus);
}

void ChecksumOurs(benchmark::State& state, Corpus* corpus) {
  // Without a use of the result the compiler could drop the whole computation.
  for (auto _ : state) benchmark::DoNotOptimize(Checksum(corpus->data.data(), static_cast<int32_t>(corpus->data.size())));
  Processed(state, *corpus);
}

void Memcpy(benchmark::State& state, Corpus* corpus) {
  for (auto _ : state) {
    memcpy(corpus->output.data(), corpus->data.data(), corpus->data.size());
    // Makes the compiler treat the copied bytes as read, so that it cannot remove the memcpy.
    benchmark::ClobberMemory();
  }
  Processed(state, *corpus);
}

// Every benchmark once per corpus, named "<corpus>/<benchmark>".
void RegisterFor(Corpus& corpus) {
  using Function = void (*)(benchmark::State&, Corpus*);
  // The names are also the keys by which PrintRatios finds the results, so a rename has to be made
  // in both places. Packing comes first, so its kept results are ready for the unpacking entries.
  const struct {
    const char* name;
    Function function;
    bool once;  // packing runs once; the rest run for two seconds
  } benchmarks[] = {
      {"PackOurs", PackOurs, true},         {"PackZlib9", PackZlib9, true},       {"PackLz4Hc", PackLz4Hc, true},
      {"PackXz6", PackXz6, true},
      {"UnpackOurs", UnpackOurs, false},    {"UnpackRing", UnpackRing, false},    {"InflateZlib", InflateZlib, false},  {"DecompressLz4", DecompressLz4, false},
      {"ChecksumOurs", ChecksumOurs, false}, {"Memcpy", Memcpy, false},
  };
  for (const auto& entry : benchmarks) {
    // The registration keeps the address of the corpus until the benchmarks run, so the vector
    // that owns it must not grow or move after this point.
    benchmark::internal::Benchmark* registered =
        benchmark::RegisterBenchmark((corpus.name + "/" + entry.name).c_str(), entry.function, &corpus);
    registered->Unit(benchmark::kMillisecond);
    if (entry.once) {
      registered->Iterations(1)->UseRealTime();  // the packer's parts run on other threads
    } else {
      registered->MinTime(2);
    }
  }
  for (int level : PackLevels()) {
    if (level == kDefaultPackLevel) continue;  // PackOurs
    benchmark::RegisterBenchmark((corpus.name + "/PackLevel").c_str(), PackLevel, &corpus)
        ->Arg(level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
  }
}

// Keeps each benchmark's throughput and counters, by "<corpus>/<benchmark>", for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The library appends its settings to the name, as in "large/PackXz6/iterations:1/real_time";
  // cutting at the second slash leaves "large/PackXz6". For
  // "large/PackLevel/3/iterations:1/real_time" the cut moves to the third slash, which keeps the
  // level. Each counter is stored under that name, a dot and its own name; a later run with the
  // same key replaces the value.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.benchmark_name();
      size_t second = name.find('/', name.find('/') + 1);
      // A level's run keeps its argument: "<corpus>/PackLevel/<level>".
      if (name.compare(name.find('/') + 1, 10, "PackLevel/") == 0) second = name.find('/', second + 1);
      name = name.substr(0, second);
      for (const auto& counter : run.counters) values[name + "." + counter.first] = counter.second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // A benchmark that did not run reads as 0. The divisions in PrintRatios are in floating point,
  // so its ratios print as 0, inf or nan and the report still goes on.
  double Value(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> values;
};

void PrintRatios(const RatioReporter& reporter, const Corpus& corpus) {
  // Decimal megabytes: 250000000 bytes per second prints as 250 MB/s.
  auto speed = [&](const char* name) { return reporter.Value(corpus.name + "/" + name + ".bytes_per_second") / 1e6; };
  auto size = [&](const char* name) { return reporter.Value(corpus.name + "/" + name + ".packed_bytes"); };
  double bytes = static_cast<double>(corpus.data.size());
  printf("\ncorpus %s: %.0f bytes in %zu files\n", corpus.name.c_str(), bytes, corpus.files);
  printf("packed size: ours %.0f (%.2f%%), zlib -9 %.0f (%.2f%%), lz4 HC %.0f (%.2f%%)\n", size("PackOurs"),
         100 * size("PackOurs") / bytes, size("PackZlib9"), 100 * size("PackZlib9") / bytes, size("PackLz4Hc"),
         100 * size("PackLz4Hc") / bytes);
  printf("packed size ratio: ours / zlib -9 = %.3f, ours / lz4 HC = %.3f\n", size("PackOurs") / size("PackZlib9"),
         size("PackOurs") / size("PackLz4Hc"));
  printf("packing speed (default level %d): %.1f MB/s (zlib -9 %.1f MB/s, lz4 HC %.1f MB/s, xz -6 %.1f MB/s)\n",
         kDefaultPackLevel, speed("PackOurs"), speed("PackZlib9"), speed("PackLz4Hc"), speed("PackXz6"));
  printf("packing by level     MB/s  x xz -6   size / zlib -9\n");
  // The second figure is speed relative to xz -6, where above 1 is faster; the last is size
  // relative to zlib -9, where below 1 is smaller.
  auto row = [&](const std::string& label, double megabytes, double packed) {
    printf("  %-16s %7.1f  %7.2f   %.3f\n", label.c_str(), megabytes, megabytes / speed("PackXz6"), packed / size("PackZlib9"));
  };
  // Reads the same setting as RegisterFor did, so each level listed here was registered. The
  // default level has no PackLevel run and takes its row from PackOurs.
  for (int level : PackLevels()) {
    if (level == kDefaultPackLevel) {
      row("ours " + std::to_string(level) + " (default)", speed("PackOurs"), size("PackOurs"));
      continue;
    }
    std::string name = "PackLevel/" + std::to_string(level);
    row("ours " + std::to_string(level), speed(name.c_str()), size(name.c_str()));
  }
  row("zlib -9", speed("PackZlib9"), size("PackZlib9"));
  row("lz4 HC", speed("PackLz4Hc"), size("PackLz4Hc"));
  row("xz -6", speed("PackXz6"), size("PackXz6"));
  printf("unpack: %.0f MB/s = %.2fx zlib inflate (%.0f MB/s), %.2fx lz4 (%.0f MB/s); ring %.0f MB/s = %.2fx inflate\n",
         speed("UnpackOurs"), speed("UnpackOurs") / speed("InflateZlib"), speed("InflateZlib"),
         speed("UnpackOurs") / speed("DecompressLz4"), speed("DecompressLz4"), speed("UnpackRing"),
         speed("UnpackRing") / speed("InflateZlib"));
  printf("checksum: %.0f MB/s = %.2fx memcpy (%.0f MB/s)\n", speed("ChecksumOurs"),
         speed("ChecksumOurs") / speed("Memcpy"), speed("Memcpy"));
}

// Both unpacking paths against inflate in alternating rounds, so that a load on the shared machine
// weighs on all alike: the median of the per-round ratios and their range (XARU_UNPACK_ROUNDS,
// default 9).
void PrintInterleavedUnpack(Corpus& corpus) {
  const char* setting = getenv("XARU_UNPACK_ROUNDS");
  // Text that is not a number gives 0 here, which skips this section just as an explicit 0 does.
  const int rounds = setting != nullptr ? atoi(setting) : 9;
  if (rounds <= 0) return;
  // All three blocks are obtained before the first round, so that packing never falls inside a
  // timed stretch.
  const std::vector<uint8_t>& packed = Packed(corpus);
  const std::vector<uint8_t>& windowed = Windowed(corpus);
  const std::vector<uint8_t>& zlib = Zlib(corpus);
  RingBuffers buffers(kDataWindowLog2);
  auto seconds = [](auto&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> ratios, ringRatios;
  for (int round = 0; round < rounds; ++round) {
    double ours = seconds([&] {
      UnpackTokens(packed.data(), static_cast<int32_t>(packed.size()), corpus.output.data(),
                   static_cast<int32_t>(corpus.output.size()));
    });
    double inflate = seconds([&] {
      uLongf length = corpus.output.size();
      uncompress(corpus.output.data(), &length, zlib.data(), zlib.size());
    });
    double ring = seconds([&] { RingUnpack(windowed, buffers); });
    // Inflate's time over ours, so above 1 means faster than inflate: 0.30 s against 0.10 s gives
    // 3.00x. The ring is set against the same inflate run of the round.
    ratios.push_back(inflate / ours);
    ringRatios.push_back(inflate / ring);
  }
  // Once sorted, the ends are the range and the element at size / 2 is the median: index 4 of 9
  // rounds. With an even count it is the upper of the two middle values, index 2 of 4.
  std::sort(ratios.begin(), ratios.end());
  std::sort(ringRatios.begin(), ringRatios.end());
  printf("unpack vs inflate, %d alternating rounds: median %.2fx (range %.2f-%.2f); ring median %.2fx (range %.2f-%.2f)\n",
         rounds, ratios[ratios.size() / 2], ratios.front(), ratios.back(), ringRatios[ringRatios.size() / 2],
         ringRatios.front(), ringRatios.back());
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the folders are read: it takes the library's own flags out of argv and
  // lowers argc, and whatever is left is treated as a corpus folder.
  benchmark::Initialize(&argc, argv);
  std::vector<Corpus> corpora;
  try {
    // Every corpus is loaded before the first is registered, because push_back may move the
    // elements and RegisterFor hands out their addresses.
    for (const std::string& directory : CorpusDirectories(argc, argv)) corpora.push_back(LoadCorpus(directory));
  } catch (const std::exception& error) {
    fprintf(stderr, "unpack_bench: %s\n", error.what());
    return 1;
  }
  for (Corpus& corpus : corpora) RegisterFor(corpus);
  RatioReporter reporter;
  // The reporter prints the usual table and gathers the counters on the way, so the ratios can be
  // printed only after this returns.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (Corpus& corpus : corpora) {
    PrintRatios(reporter, corpus);
    PrintInterleavedUnpack(corpus);
  }
  benchmark::Shutdown();
  return 0;
}
