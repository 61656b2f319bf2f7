// bench/string_bench.cpp: String against std::string on the same work in the same run: appending a
// million short pieces, and replacing every occurrence in a 64 MB text by a longer and a shorter
// replacement.
#include <benchmark/benchmark.h>
#include <string.h>

#include <string>

#include "core/string.h"
#include "core/text_search.h"

namespace {

// Does two jobs, appending short pieces and replacing every occurrence of a marker in a large
// text, once with String and once with std::string. The append pair cycles through one table of
// pieces; the replace pair starts each iteration from a fresh copy of one shared sample. Rates are
// set after each loop, counted in pieces for appending and in input bytes for replacing.
const int kPieces = 1000000;
const char* const kPieceTexts[] = {"a", "key=", "value", "\r\n", "C:\\Program Files\\", "x"};
const int kPieceCount = sizeof kPieceTexts / sizeof kPieceTexts[0];

void BM_AppendPieces_String(benchmark::State& state) {
  int32_t lengths[kPieceCount];
  // Lengths are measured before the loop so that strlen is not timed.
  for (int i = 0; i < kPieceCount; ++i) lengths[i] = static_cast<int32_t>(strlen(kPieceTexts[i]));
  for (auto _ : state) {
    // A new string each iteration, so growth from empty is part of the measurement. Six pieces add
    // 30 bytes, which makes about 5 MB in all.
    String text;
    for (int i = 0; i < kPieces; ++i) text.Append(kPieceTexts[i % kPieceCount], lengths[i % kPieceCount]);
    benchmark::DoNotOptimize(text.Data());
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_AppendPieces_String)->Unit(benchmark::kMillisecond);

void BM_AppendPieces_StdString(benchmark::State& state) {
  size_t lengths[kPieceCount];
  for (int i = 0; i < kPieceCount; ++i) lengths[i] = strlen(kPieceTexts[i]);
  for (auto _ : state) {
    std::string text;
    for (int i = 0; i < kPieces; ++i) text.append(kPieceTexts[i % kPieceCount], lengths[i % kPieceCount]);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_AppendPieces_StdString)->Unit(benchmark::kMillisecond);

// A 64 MB text of log-like lines, each naming the install directory once in every 120 bytes or so.
const std::string& SampleText() {
  static std::string text;
  if (!text.empty()) return text;
  const size_t size = 64u << 20;
  // The last line may start just below the target size; the extra 256 bytes let it fit without a
  // reallocation.
  text.reserve(size + 256);
  unsigned line = 0;
  while (text.size() < size) {
    text += "Installed file %InstallDir%\\bin\\module";
    text += std::to_string(line++ % 9973);
    text += ".dll (version 2.15.0.3, shared count 1)\r\n";
  }
  return text;
}

// The marker has 12 characters, the longer replacement 33 and the shorter 5, so each match grows
// the text by 21 or shrinks it by 7.
const char kFind[] = "%InstallDir%";
const char kLonger[] = "C:\\Program Files\\Acme Editor 2.15";
const char kShorter[] = "C:\\AE";

// One left-to-right pass into a new buffer: the usual std::string way to replace every occurrence.
size_t ReplaceAllStd(std::string& text, const std::string& find, const std::string& replacement) {
  std::string result;
  // Enough for a shorter replacement; with a longer one the buffer grows during the pass.
  result.reserve(text.size());
  size_t count = 0;
  size_t from = 0;
  // `find` must not be empty: an empty string matches at `from` without moving on.
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
    result.append(text, from, at - from);
    result += replacement;
    // Searching resumes after the match, so matches never overlap: "aa" is found once in "aaa".
    from = at + find.size();
    ++count;
  }
  // Copies what follows the last match, or the whole text when there was none.
  result.append(text, from, std::string::npos);
  text.swap(result);
  return count;
}

void ReplaceWithString(benchmark::State& state, const char* replacement) {
  const std::string& sample = SampleText();
  for (auto _ : state) {
    state.PauseTiming();
    String text(sample.data(), static_cast<int32_t>(sample.size()));
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReplaceAll(text, kFind, replacement));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample.size()));
}

void ReplaceWithStdString(benchmark::State& state, const char* replacement) {
  const std::string& sample = SampleText();
  for (auto _ : state) {
    // ReplaceAllStd changes its text, so every iteration needs an untouched copy, made while the
    // clock is stopped.
    state.PauseTiming();
    std::string text(sample);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReplaceAllStd(text, kFind, replacement));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample.size()));
}

void BM_ReplaceAllLonger_String(benchmark::State& state) { ReplaceWithString(state, kLonger); }
void BM_ReplaceAllLonger_StdString(benchmark::State& state) { ReplaceWithStdString(state, kLonger); }
void BM_ReplaceAllShorter_String(benchmark::State& state) { ReplaceWithString(state, kShorter); }
void BM_ReplaceAllShorter_StdString(benchmark::State& state) { ReplaceWithStdString(state, kShorter); }
BENCHMARK(BM_ReplaceAllLonger_String)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllLonger_StdString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllShorter_String)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllShorter_StdString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
