// bench/pack_bound.cpp: how small the token format can make a corpus at all, whatever the packer:
// every match that exists (a binary tree over the window, searched to the end, gives the nearest
// distance of every length), fed to an exact shortest path over the token prices, with overlapping
// matches allowed (the format forbids them: allowing them can only lower the figure). The result is
// a lower bound on any packer's output for the format with that window, printed beside zlib -9 and
// the packer's levels (XARU_PACK_LEVELS, digits, default "69") on the same bytes. One approximation:
// a match or fill longer than kNice is offered at kNice and below and at its full length only.
//   pack_bound CORPUS [SAMPLE_MIB [OFFSET_MIB [WINDOW_MIB]]]  (0 or absent: the whole corpus / window)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/format.h"
#include "bench/corpus_bytes.h"
#include "builder/packer.h"

namespace {

int VarCost(int base, int step, uint64_t value) {
  const int bits = value == 0 ? 0 : 64 - __builtin_clzll(value);
  const int ones = bits > base ? (bits - base + step - 1) / step : 0;
  return ones + 1 + base + step * ones;
}

const uint32_t kNone = 0xFFFFFFFFu;
const size_t kNice = 512;  // the tree compares this far; a longer match is measured to its end

// The lowest price in bits of the whole block, token bits only.
uint64_t LowerBound(const uint8_t* data, size_t size, size_t window) {
  const int hashBits = 24;
  std::vector<uint32_t> head(size_t(1) << hashBits, kNone);
  std::vector<uint32_t> son(2 * window, kNone);
  std::vector<int64_t> cost(size + 1, INT64_MAX);
  cost[0] = 0;
  // Literal runs: a run of k bytes costs 8k + header(k), the header constant over k in (4^c, 4^(c+1)].
  // For each header class a sliding minimum of cost[j] - 8j over the j that start such a run.
  struct Class {
    size_t low, high;
    int header;
    std::deque<size_t> starts;
  };
  std::vector<Class> classes;
  for (size_t c = 0, low = 1; c < 16; ++c) {
    size_t high = size_t(1) << (2 * (c + 1));
    classes.push_back({low, high, 1 + VarCost(kLiteralBase, kLiteralStep, high - 1), {}});
    low = high + 1;
  }
  auto f = [&](size_t j) { return cost[j] - 8 * static_cast<int64_t>(j); };
  struct Found {
    size_t length, distance;
  };
  std::vector<Found> found;
  size_t lastDistance = 0, lastEnd = 0;  // the last match measured past kNice
  size_t runEnd = 0;  // the end of the run of one byte that holds the position
  for (size_t i = 0; i <= size; ++i) {
    for (Class& c : classes) {
      if (i >= c.low) {
        size_t j = i - c.low;
        while (!c.starts.empty() && f(c.starts.back()) >= f(j)) c.starts.pop_back();
        c.starts.push_back(j);
      }
      while (!c.starts.empty() && c.starts.front() + c.high < i) c.starts.pop_front();
      if (!c.starts.empty()) {
        cost[i] = std::min(cost[i], f(c.starts.front()) + 8 * static_cast<int64_t>(i) + c.header);
      }
    }
    if (i == size) break;
    const int64_t here = cost[i];
    // Fill: a run of one byte, every length from 3.
    if (runEnd <= i) {
      runEnd = i + 1;
      while (runEnd < size && data[runEnd] == data[i]) ++runEnd;
    }
    const size_t run = runEnd - i;
    if (run >= static_cast<size_t>(kMinFillLength)) {
      for (size_t length = kMinFillLength; length <= run; length = length < kNice || length == run ? length + 1 : run) {
        int64_t price = here + 10 + VarCost(kFillBase, kFillStep, length - kMinFillLength);
        cost[i + length] = std::min(cost[i + length], price);
      }
    }
    if (i + 4 > size) continue;
    // The tree: nearest distance of every length, searched and updated at once.
    found.clear();
    const uint32_t hash = ((data[i] | data[i + 1] << 8 | data[i + 2] << 16 | static_cast<uint32_t>(data[i + 3]) << 24) *
                           2654435761u) >> (32 - hashBits);
    uint32_t current = head[hash];
    head[hash] = static_cast<uint32_t>(i);
    uint32_t* less = &son[2 * (i % window)];
    uint32_t* more = &son[2 * (i % window) + 1];
    size_t lessLength = 0, moreLength = 0, longest = 3;
    const size_t limit = std::min(kNice, size - i);
    for (;;) {
      if (current == kNone || i - current >= window) {
        *less = *more = kNone;
        break;
      }
      uint32_t* pair = &son[2 * (current % window)];
      size_t length = std::min(lessLength, moreLength);
      while (length < limit && data[current + length] == data[i + length]) ++length;
      if (length > longest) {
        longest = length;
        size_t full = length;
        if (length == limit) {
          // Inside a long repeat the same distance's match is one shorter than at the position before.
          if (i - current == lastDistance && lastEnd > i + full) {
            full = lastEnd - i;
          } else {
            while (i + full < size && data[current + full] == data[i + full]) ++full;
          }
          lastDistance = i - current;
          lastEnd = i + full;
        }
        found.push_back({full, i - current});
        if (length == limit) {
          *less = pair[0];
          *more = pair[1];
          break;
        }
      }
      if (data[current + length] < data[i + length]) {
        *less = current;
        less = &pair[1];
        current = *less;
        lessLength = length;
      } else {
        *more = current;
        more = &pair[0];
        current = *more;
        moreLength = length;
      }
    }
    size_t from = kMinMatchLength;
    for (const Found& match : found) {
      const int64_t distanceCost = 2 + VarCost(kDistanceBase, kDistanceStep, match.distance - kMinMatchDistance);
      for (size_t length = from; length <= match.length;
           length = length < kNice || length == match.length ? length + 1 : match.length) {
        int64_t price = here + distanceCost + VarCost(kLengthBase, kLengthStep, length - kMinMatchLength);
        cost[i + length] = std::min(cost[i + length], price);
      }
      from = std::max(from, match.length + 1);
    }
  }
  return static_cast<uint64_t>(cost[size]);
}

size_t Zlib9(const uint8_t* data, size_t size) {
  uLongf length = compressBound(size);
  std::vector<uint8_t> out(length);
  compress2(out.data(), &length, data, size, 9);
  return length;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: pack_bound CORPUS [SAMPLE_MIB [OFFSET_MIB [WINDOW_MIB]]]\n");
    return 2;
  }
  std::vector<uint8_t> corpus = CorpusBytes(argv[1]);
  size_t sample = argc > 2 ? strtoull(argv[2], nullptr, 10) << 20 : 0;
  size_t offset = argc > 3 ? strtoull(argv[3], nullptr, 10) << 20 : 0;
  size_t window = argc > 4 ? strtoull(argv[4], nullptr, 10) << 20 : 0;
  offset = std::min(offset, corpus.size());
  if (sample == 0 || offset + sample > corpus.size()) sample = corpus.size() - offset;
  if (window == 0 || window > sample) window = sample;
  const uint8_t* data = corpus.data() + offset;
  auto start = std::chrono::steady_clock::now();
  uint64_t bits = LowerBound(data, sample, window);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double bound = static_cast<double>(kPackedHeaderSize) + (bits + 7) / 8;
  double zlib = static_cast<double>(Zlib9(data, sample));
  printf("%s: %zu bytes from %zu, window %zu\n", argv[1], sample, offset, window);
  printf("lower bound of the format: %.0f bytes = %.4f x zlib -9 (%.0f bytes), %.0f s\n", bound, bound / zlib, zlib,
         seconds);
  const char* levels = getenv("XARU_PACK_LEVELS");
  for (const char* level = levels != nullptr ? levels : "69"; *level != 0; ++level) {
    if (*level < '1' || *level > '9') continue;
    std::vector<uint8_t> packed = PackBlock(data, sample, *level - '0', nullptr, window);
    printf("packer level %c: %zu bytes = %.4f x zlib -9, %.4f x the bound\n", *level, packed.size(),
           packed.size() / zlib, packed.size() / bound);
  }
  return 0;
}
