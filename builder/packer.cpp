// builder/packer.cpp: the block packer: hashed match finding over a window plus a table of 8-byte
// strings for the longer and farther matches, fill detection, and a parse by bit cost: lazy at the fast levels, the cheapest
// path over every position at the others. The format has no entropy coding, so every token has a
// fixed bit cost and the prices need no second pass.
#include "builder/packer.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "archive/format.h"
#include "builder/table_memory.h"
#include "core/little_endian.h"

namespace {

struct LevelParameters {
  int chainLength;     // candidates examined per position (the optimal parse: positions kept per hash)
  int lazySteps;       // positions looked ahead for a better token (0: greedy)
  int windowBits;      // matches reach back 2^windowBits bytes
  int hashBits;
  int niceLength;      // a match this long ends the search
  int insertLimit;     // positions inside a longer token (the optimal parse: also a match it skips) are
                       // inserted only at its ends; at 0 the optimal parse inserts none of a token it
                       // takes at once and all of a match it skips
  int lazyLength;      // a token this long is taken without looking ahead; the optimal parse does not
                       // search the positions inside a match this long, but for its last bytes
  int longHashBits;    // the table of 8-byte strings, for the longer matches the chains miss
  int longWays;        // positions kept per 8-byte hash, newest first
  int longStep;        // the optimal levels look that table up every longStep positions
  int skipShift;       // after 2^skipShift bytes without a token, positions are skipped
  bool optimal;        // parse by price over each stretch instead of lazily
};

const LevelParameters kLevels[kMaxPackLevel + 1] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {4, 0, 16, 16, 32, 16, 0, 18, 2, 4, 5, false},         // 1
    {6, 0, 17, 17, 48, 32, 0, 18, 2, 4, 6, false},         // 2
    {8, 1, 17, 17, 64, 64, 16, 19, 2, 4, 6, false},        // 3
    {6, 0, 20, 17, 32, 32, 12, 21, 2, 4, 7, true},         // 4
    {8, 0, 21, 18, 32, 32, 16, 21, 4, 2, 7, true},         // 5
    {8, 0, 22, 18, 48, 0, 32, 21, 8, 1, 7, true},          // 6
    {16, 0, 22, 19, 64, 0, 32, 21, 8, 1, 10, true},        // 7
    {24, 0, 24, 20, 128, 0, 64, 21, 8, 1, 14, true},       // 8
    {32, 0, 26, 20, 256, 0, 256, 21, 8, 1, 30, true},      // 9
};

const uint32_t kNoPosition = 0xFFFFFFFFu;

// The lazy levels enter every fourth position in the table of 8-byte strings (so the table stays
// small enough for the cache): a long repeat still meets an entered position within its first
// bytes. The optimal levels enter every position and look up every longStep-th.
const size_t kLongSampling = 4;
const size_t kPrefetchDistance = 8;
// An optimal level's bucket: `ways` positions, then the low and the high halves of the 8 bytes at each.
const size_t kBucketWordsPerWay = 3;
// A way of the table of 8-byte strings at the optimal levels: the position, then its check word
// (the lazy levels keep the positions only, in a table small enough for the cache).
const size_t kCheckedLongWords = 2;


// Bits of a ReadVar(base, step) field holding `value`: the shortest prefix whose width fits. The
// parse asks this for every length at every position, so it counts the value's bits instead of trying
// each width.
int VarCost(int base, int step, uint64_t value) {
  const int bits = value == 0 ? 0 : 64 - __builtin_clzll(value);
  const int ones = bits > base ? (bits - base + step - 1) / step : 0;
  return ones + 1 + base + step * ones;
}

int MatchCost(uint64_t length, uint64_t distance) {
  return 2 + VarCost(kLengthBase, kLengthStep, length - kMinMatchLength) +
         VarCost(kDistanceBase, kDistanceStep, distance - kMinMatchDistance);
}

int FillCost(uint64_t length) { return 2 + 8 + VarCost(kFillBase, kFillStep, length - kMinFillLength); }

// The header of a literal run of `count` bytes (its prefix bit and its length field).
int LiteralHeaderCost(uint64_t count) { return 1 + VarCost(kLiteralBase, kLiteralStep, count - 1); }

// Appends bits to a byte vector, least significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& output) : output(output) {}

  // Appends the low `width` bits of `value` (width <= 32).
  void Put(uint64_t value, int width) {
    pending |= (value & ((1ull << width) - 1)) << pendingBits;
    pendingBits += width;
    while (pendingBits >= 8) {
      output.push_back(static_cast<uint8_t>(pending));
      pending >>= 8;
      pendingBits -= 8;
    }
  }

  void PutVar(int base, int step, uint64_t value) {
    int ones = 0;
    while ((value >> (base + step * ones)) != 0) ++ones;
    int width = base + step * ones;
    if (width > kMaxReadVarWidth) throw std::logic_error("packer: value too wide for the format");
    Put((1ull << ones) - 1, ones + 1);
    Put(value, width);
  }

  // Appends the first `bits` bits of `bytes`, as another writer left them.
  void Append(const std::vector<uint8_t>& bytes, uint64_t bits) {
    size_t whole = static_cast<size_t>(bits / 32);
    for (size_t i = 0; i < whole; ++i) Put(LoadU32(bytes.data() + 4 * i), 32);
    for (uint64_t at = 32 * static_cast<uint64_t>(whole); at < bits; at += 8) {
      Put(bytes[at / 8], static_cast<int>(std::min<uint64_t>(8, bits - at)));
    }
  }

  // The bits put so far.
  uint64_t Bits() const { return 8 * static_cast<uint64_t>(output.size()) + pendingBits; }

  void Finish() {
    if (pendingBits > 0) output.push_back(static_cast<uint8_t>(pending));
    pending = 0;
    pendingBits = 0;
  }

 private:
  std::vector<uint8_t>& output;
  uint64_t pending = 0;
  int pendingBits = 0;
};

// A table of 32-bit positions filled with kNoPosition, in table memory (huge pages where there are).
class PositionTable {
 public:
  explicit PositionTable(size_t count) : count(count) {
    const size_t bytes = count * sizeof(uint32_t);
    slots = static_cast<uint32_t*>(AllocateTable(bytes + sizeof(uint32_t)));
    if (slots == nullptr) throw std::bad_alloc();
    memset(slots, 0xFF, bytes);
  }
  ~PositionTable() { FreeTable(slots); }
  PositionTable(const PositionTable&) = delete;
  PositionTable& operator=(const PositionTable&) = delete;
  uint32_t& operator[](size_t index) { return slots[index]; }
  const uint32_t& operator[](size_t index) const { return slots[index]; }

 private:
  size_t count;
  uint32_t* slots = nullptr;
};

// A candidate token at a position: a match (distance > 0) or a fill (distance 0).
struct Choice {
  uint32_t length = 0;
  uint32_t distance = 0;
  int64_t saving = 0;  // bits saved against coding the same bytes as literals (a one-byte run
                       // of 2^28 bytes and more saves more than an int holds)
};

// A match the finder offers at a position; a position's candidates come by increasing length.
struct Candidate {
  uint32_t length;
  uint32_t distance;
};
const size_t kMaxCandidates = 48;

// The cheapest ways found to code the bytes before a position of the optimal parse: ending with a
// match or fill (the token that arrives here), or ending inside a run of literals.
struct ParseNode {
  uint64_t tokenCost;
  uint64_t literalCost;
  uint32_t tokenLength;
  uint32_t tokenDistance;  // 0: a fill
  uint32_t literalRun;     // the run's length when literalCost is the cheaper way here
};
const uint64_t kUnreached = ~0ull;

// A token of the chosen parse.
struct ParsedToken {
  size_t position;
  uint32_t length;
  uint32_t distance;  // 0: a fill
};
// The last bytes of a long match where the optimal parse searches again, so a better token may start
// before its end.
const size_t kSearchedMatchTail = 4;
// Positions parsed at once; a match is cut at the stretch's end, which costs one more token there.
const size_t kParseStretch = size_t(1) << 15;

// The token bits of a part of the block.
struct PackedBits {
  std::vector<uint8_t> bytes;
  uint64_t bits = 0;
};

class Packer {
 public:
  // Codes the bytes [begin, end) of `data`; matches may reach back to `history` (the bytes from there
  // to `begin` are entered in the tables first).
  Packer(const uint8_t* data, size_t history, size_t begin, size_t end, const LevelParameters& level,
         const PackProgress& progress, size_t maxDistance)
      : data(data), size(end), begin(begin), history(history),
        parameters(FitToSize(level, end - history, maxDistance)), maxDistance(maxDistance), writer(output),
        windowMask((size_t(1) << parameters.windowBits) - 1),
        ways(parameters.optimal ? static_cast<size_t>(parameters.chainLength) : 1),
        head((size_t(1) << parameters.hashBits) * ways * (parameters.optimal ? kBucketWordsPerWay : 1)),
        previous(parameters.optimal ? 1 : size_t(1) << parameters.windowBits),
        longHead(LongWords(parameters) * static_cast<size_t>(parameters.longWays) << parameters.longHashBits), progress(progress),
        nextProgress(progress ? 0 : SIZE_MAX) {}

  PackedBits Run();

  // The bytes the tables of `level` take for a block of `size` bytes.
  static size_t TableBytes(const LevelParameters& level, size_t size, size_t maxDistance) {
    const LevelParameters fitted = FitToSize(level, size, maxDistance);
    const size_t ways = fitted.optimal ? static_cast<size_t>(fitted.chainLength) : 1;
    size_t words = (size_t(1) << fitted.hashBits) * ways * (fitted.optimal ? kBucketWordsPerWay : 1) +
                   (fitted.optimal ? 1 : size_t(1) << fitted.windowBits) + (LongWords(fitted) * static_cast<size_t>(fitted.longWays) << fitted.longHashBits);
    return words * sizeof(uint32_t) + (fitted.optimal ? (kParseStretch + 1) * sizeof(ParseNode) : 0);
  }

 private:
  uint32_t Hash(size_t position) const {
    return (LoadU32(data + position) * 2654435761u) >> (32 - parameters.hashBits);
  }
  // The first of the two slots of the 8-byte string at `position`.
  size_t LongSlot(size_t position) const {
    return LongWords(parameters) * static_cast<size_t>(parameters.longWays) * static_cast<size_t>((LoadU64(data + position) * 0x9E3779B97F4A7C15ull) >> (64 - parameters.longHashBits));
  }
  // Tables no larger than the block needs, so small blocks are packed with small tables.
  static int FitBits(int levelBits, size_t size) {
    int bits = 10;
    while (bits < levelBits && (size_t(1) << bits) < size) ++bits;
    return bits;
  }
  // The chains' window also stays within the distance bound (a power of two or not).
  static LevelParameters FitToSize(LevelParameters level, size_t size, size_t maxDistance) {
    level.windowBits = FitBits(level.windowBits, size);
    while (level.windowBits > 10 && (size_t(1) << level.windowBits) > maxDistance) --level.windowBits;
    level.hashBits = FitBits(level.hashBits, size);
    level.longHashBits = FitBits(level.longHashBits, level.optimal ? size : size / kLongSampling);
    return level;
  }
  void InsertThrough(size_t last);
  void SeedHistory();
  // A position's check word in the table of 8-byte strings: 16 bits of another hash of its 8 bytes
  // over the 2 bytes after them (zero when they are past the end).
  uint32_t LongCheck(size_t position) const {
    const uint32_t tag = static_cast<uint32_t>((LoadU64(data + position) * 0xC2B2AE3D27D4EB4Full) >> 48);
    const uint32_t next = position + 10 <= size ? static_cast<uint32_t>(data[position + 8] | data[position + 9] << 8) : 0;
    return tag << 16 | next;
  }
  // Enters `position` (8 bytes there) in the table of 8-byte strings.
  void EnterLong(size_t position) {
    const size_t slot = LongSlot(position);
    const size_t words = LongWords(parameters);
    for (size_t word = words * static_cast<size_t>(parameters.longWays) - 1; word >= words; --word) {
      longHead[slot + word] = longHead[slot + word - words];
    }
    longHead[slot] = static_cast<uint32_t>(position);
    if (words == kCheckedLongWords) longHead[slot + 1] = LongCheck(position);
  }
  static size_t LongWords(const LevelParameters& level) { return level.optimal ? kCheckedLongWords : 1; }
  void SkipInsertion(size_t begin, size_t end);
  size_t CommonLength(size_t a, size_t b, size_t limit) const;
  Choice BestChoice(size_t position) const;
  size_t FindCandidates(size_t position, Candidate* found) const;
  size_t ParseStretch(size_t start, size_t end, size_t& literalStart);
  void RunOptimal();
  void RunLazy();
  size_t Consider(size_t position, size_t candidate, size_t longest, Choice& best) const;
  Choice BestMatch(size_t position) const;
  void ExtendRepeat(size_t position, Choice& best) const;
  Choice FillAt(size_t position) const;
  void EmitLiterals(size_t begin, size_t end);
  void EmitChoice(size_t position, const Choice& choice);
  // Tells the progress callback about `position` once per kProgressStep bytes.
  void NoteProgress(size_t position) {
    if (position < nextProgress) return;
    progress(position);
    nextProgress = position + kProgressStep;
  }
  static const size_t kProgressStep = size_t(1) << 20;

  const uint8_t* data;
  size_t size;     // the end of the bytes coded: no match reaches past it
  size_t begin;    // the first byte coded
  size_t history;  // the first byte a match may reach
  LevelParameters parameters;
  size_t maxDistance;  // no match reaches back farther
  std::vector<uint8_t> output;
  BitWriter writer;
  size_t windowMask;
  // The lazy levels chain each hash's positions through `previous`; the optimal ones, which search
  // every position, keep the latest `ways` positions of each hash side by side in `head` (newest
  // first), each with the first 8 bytes found there: a match shorter than 8 bytes is measured
  // without fetching the bytes at its position, which would mostly miss the cache.
  size_t ways;
  PositionTable head;
  PositionTable previous;
  // The latest positions of each 8-byte hash, newest first, each with its check word (LongCheck).
  PositionTable longHead;
  size_t nextInsert = 0;  // the first position not yet in the hash chains
  std::vector<ParseNode> nodes;      // the optimal parse's prices over one stretch
  std::vector<ParsedToken> tokens;   // its chosen tokens, last first
  const PackProgress& progress;
  size_t nextProgress;  // SIZE_MAX without a callback
};

void Packer::InsertThrough(size_t last) {
  if (last + 4 > size) last = size >= 4 ? size - 4 : 0;
  for (; nextInsert <= last && nextInsert + 4 <= size; ++nextInsert) {
    // The tables are far larger than the cache: ask for the slots of a later position early.
    size_t ahead = nextInsert + kPrefetchDistance;
    if (ahead + 8 <= size) {
      if (parameters.optimal) {
        const uint32_t* bucket = &head[Hash(ahead) * ways * kBucketWordsPerWay];
        __builtin_prefetch(bucket, 1);
        __builtin_prefetch(bucket + ways * kBucketWordsPerWay - 1, 1);
      } else {
        __builtin_prefetch(&head[Hash(ahead)], 1);
      }
      if (parameters.optimal || (ahead & (kLongSampling - 1)) == 0) __builtin_prefetch(&longHead[LongSlot(ahead)], 1);
    }
    uint32_t hash = Hash(nextInsert);
    if (parameters.optimal) {
      uint32_t* bucket = &head[hash * ways * kBucketWordsPerWay];
      for (size_t part = 0; part < kBucketWordsPerWay; ++part) {
        uint32_t* words = bucket + part * ways;
        for (size_t way = ways - 1; way > 0; --way) words[way] = words[way - 1];
      }
      const uint64_t bytes = nextInsert + 8 <= size ? LoadU64(data + nextInsert) : 0;  // read only when 8 are there
      bucket[0] = static_cast<uint32_t>(nextInsert);
      bucket[ways] = static_cast<uint32_t>(bytes);
      bucket[2 * ways] = static_cast<uint32_t>(bytes >> 32);
    } else {
      previous[nextInsert & windowMask] = head[hash];
      head[hash] = static_cast<uint32_t>(nextInsert);
    }
    if (nextInsert + 8 > size || (!parameters.optimal && (nextInsert & (kLongSampling - 1)) != 0)) continue;
    EnterLong(nextInsert);
  }
}

// Inserts the positions of a token covering [begin, end): all of them when it is short, only the
// ends of a long one (its middle would crowd the chains with one repeated pattern).
void Packer::SkipInsertion(size_t begin, size_t end) {
  size_t limit = static_cast<size_t>(parameters.insertLimit);
  if (end - begin > limit) {
    InsertThrough(begin + limit / 2);
    if (nextInsert < end - limit / 2) nextInsert = end - limit / 2;
  }
  if (end > 0) InsertThrough(end - 1);
}

size_t Packer::CommonLength(size_t a, size_t b, size_t limit) const {
  size_t length = 0;
  while (length + 8 <= limit) {
    uint64_t difference = LoadU64(data + a + length) ^ LoadU64(data + b + length);
    if (difference != 0) return length + (__builtin_ctzll(difference) >> 3);
    length += 8;
  }
  while (length < limit && data[a + length] == data[b + length]) ++length;
  return length;
}

Choice Packer::FillAt(size_t position) const {
  Choice fill;
  if (position + kMinFillLength > size) return fill;
  uint8_t byte = data[position];
  if (data[position + 1] != byte || data[position + 2] != byte) return fill;
  size_t end = position + 3;
  const uint64_t pattern = 0x0101010101010101ull * byte;
  while (end + 8 <= size) {
    uint64_t difference = LoadU64(data + end) ^ pattern;
    if (difference != 0) {
      end += __builtin_ctzll(difference) >> 3;
      break;
    }
    end += 8;
  }
  if (end + 8 > size) {
    while (end < size && data[end] == byte) ++end;
  }
  fill.length = static_cast<uint32_t>(end - position);
  fill.saving = 8 * static_cast<int64_t>(fill.length) - FillCost(fill.length);
  return fill;
}

// Ranks a candidate by the bits it saves: the longest match is not always the best, since a farther
// one costs more distance bits. A match may not reach into the bytes it produces. Returns the
// candidate's match length.
size_t Packer::Consider(size_t position, size_t candidate, size_t longest, Choice& best) const {
  size_t distance = position - candidate;
  if (distance > maxDistance) return 0;
  size_t limit = std::min(distance, size - position);
  if (limit <= longest || data[candidate + longest] != data[position + longest]) return 0;
  size_t length = CommonLength(candidate, position, limit);
  if (length < static_cast<size_t>(kMinMatchLength)) return length;
  int64_t saving = 8 * static_cast<int64_t>(length) - MatchCost(length, distance);
  if (saving > best.saving) {
    best.length = static_cast<uint32_t>(length);
    best.distance = static_cast<uint32_t>(distance);
    best.saving = saving;
  }
  return length;
}

// The hash chain over the window, then the latest places of the same 8 bytes, which may lie
// farther back.
Choice Packer::BestMatch(size_t position) const {
  Choice best;
  if (position + kMinMatchLength > size) return best;
  const size_t window = windowMask + 1;
  uint32_t candidate = head[Hash(position)];
  if (candidate == position) candidate = previous[candidate & windowMask];  // itself, when inserted
  size_t longest = kMinMatchLength - 1;
  for (int chain = parameters.chainLength; chain > 0 && candidate != kNoPosition; --chain) {
    if (candidate >= position || position - candidate >= window) break;
    size_t length = Consider(position, candidate, longest, best);
    if (length > longest) longest = length;
    if (length >= static_cast<size_t>(parameters.niceLength) || length == size - position) return best;
    candidate = previous[candidate & windowMask];
  }
  if (position + 8 > size) return best;
  size_t slot = LongSlot(position);
  for (size_t i = 0; i < static_cast<size_t>(parameters.longWays); ++i) {
    uint32_t far = longHead[slot + i];
    if (far == kNoPosition || far >= position) continue;
    size_t length = Consider(position, far, longest, best);
    if (length > longest) longest = length;
  }
  return best;
}

// A match cut short by its own distance lies in a repeating stretch; the same pattern further back, at
// a multiple of the distance, then gives a longer match. Doubling the distance codes a repeat of
// length n in about log2(n) tokens.
void Packer::ExtendRepeat(size_t position, Choice& best) const {
  for (size_t distance = 2 * static_cast<size_t>(best.distance);
       best.length == best.distance && distance <= position && distance <= maxDistance; distance *= 2) {
    size_t limit = std::min(distance, size - position);
    size_t length = CommonLength(position - distance, position, limit);
    int64_t saving = 8 * static_cast<int64_t>(length) - MatchCost(length, distance);
    if (saving <= best.saving) return;
    best.length = static_cast<uint32_t>(length);
    best.distance = static_cast<uint32_t>(distance);
    best.saving = saving;
  }
}

Choice Packer::BestChoice(size_t position) const {
  Choice fill = FillAt(position);
  // A long run of one byte is a fill; no match of it can be cheaper.
  if (fill.length >= 32) return fill;
  Choice match = BestMatch(position);
  if (match.length != 0) ExtendRepeat(position, match);
  return match.saving > fill.saving ? match : fill;
}

void Packer::EmitLiterals(size_t begin, size_t end) {
  if (begin == end) return;
  writer.Put(0, 1);
  writer.PutVar(kLiteralBase, kLiteralStep, end - begin - 1);
  for (size_t i = begin; i < end; ++i) writer.Put(data[i], 8);
}

void Packer::EmitChoice(size_t position, const Choice& choice) {
  if (choice.distance == 0) {
    writer.Put(0x3, 2);  // bits 1, 1
    writer.Put(data[position], 8);
    writer.PutVar(kFillBase, kFillStep, choice.length - kMinFillLength);
    return;
  }
  if (choice.distance < choice.length || choice.length < static_cast<uint32_t>(kMinMatchLength)) {
    throw std::logic_error("packer: a match would overlap its own output");
  }
  writer.Put(0x1, 2);  // bits 1, 0
  writer.PutVar(kLengthBase, kLengthStep, choice.length - kMinMatchLength);
  writer.PutVar(kDistanceBase, kDistanceStep, choice.distance - kMinMatchDistance);
}

PackedBits Packer::Run() {
  output.reserve((size - begin) / 2 + 64);
  if (parameters.optimal) {
    RunOptimal();
  } else {
    RunLazy();
  }
  PackedBits packed;
  packed.bits = writer.Bits();
  writer.Finish();
  packed.bytes = std::move(output);
  return packed;
}

// Enters the bytes before the block in the tables: the window's in the buckets, the farther ones
// within the distance bound in the table of 8-byte strings only.
void Packer::SeedHistory() {
  const size_t window = windowMask + 1;
  const size_t near = begin - history > window ? begin - window : history;
  for (size_t position = history; position < near && position + 8 <= size; ++position) {
    const size_t ahead = position + kPrefetchDistance;
    if (ahead + 8 <= size) __builtin_prefetch(&longHead[LongSlot(ahead)], 1);
    EnterLong(position);
  }
  nextInsert = near;
  if (begin > near) InsertThrough(begin - 1);
}

void Packer::RunOptimal() {
  nodes.resize(std::min(size - begin, kParseStretch) + 1);
  SeedHistory();
  size_t literalStart = begin;
  size_t position = begin;
  while (position < size) {
    NoteProgress(position);
    position = ParseStretch(position, std::min(size, position + kParseStretch), literalStart);
  }
  EmitLiterals(literalStart, size);
}

void Packer::RunLazy() {
  size_t literalStart = 0;
  size_t position = 0;
  while (position + kMinFillLength <= size) {
    NoteProgress(position);
    InsertThrough(position);
    Choice current = BestChoice(position);
    // A token inside literals splits their run; the run after it needs a header of its own, about
    // as long as this one's when the data stays as it was.
    int64_t splitCost = position > literalStart ? LiteralHeaderCost(position - literalStart) : 0;
    if (current.saving <= splitCost) {
      // Long stretches without a token are likely incompressible: search them ever more sparsely.
      position += 1 + ((position - literalStart) >> parameters.skipShift);
      continue;
    }
    for (int step = 0; step < parameters.lazySteps && current.length < static_cast<uint32_t>(parameters.lazyLength);
         ++step) {
      InsertThrough(position + 1);
      Choice next = BestChoice(position + 1);
      if (next.saving <= current.saving) break;
      ++position;
      current = next;
    }
    EmitLiterals(literalStart, position);
    EmitChoice(position, current);
    SkipInsertion(position, position + current.length);
    position += current.length;
    literalStart = position;
  }
  EmitLiterals(literalStart, size);
}


// The matches worth a price at `position`, each longer than the one before: the chain's (nearest
// first), the far table's, and the doubled distances of a repeat cut short by its own distance. A
// length keeps the nearest distance that reaches it. Returns their number.
size_t Packer::FindCandidates(size_t position, Candidate* found) const {
  if (position + kMinMatchLength > size) return 0;
  size_t count = 0;
  size_t longest = kMinMatchLength - 1;
  auto consider = [&](size_t candidate) {
    size_t distance = position - candidate;
    if (distance > maxDistance) return;
    size_t limit = std::min(distance, size - position);
    if (limit <= longest || data[candidate + longest] != data[position + longest]) return;
    size_t length = CommonLength(candidate, position, limit);
    if (length <= longest) return;
    longest = length;
    if (count == kMaxCandidates) --count;
    found[count++] = {static_cast<uint32_t>(length), static_cast<uint32_t>(distance)};
  };
  const size_t window = windowMask + 1;
  const uint32_t* bucket = &head[Hash(position) * ways * kBucketWordsPerWay];
  // The bucket's copy of a candidate's first 8 bytes holds the whole of a shorter match (a candidate
  // lies before the position, so its 8 bytes are there when the position's are).
  const bool eightHere = position + 8 <= size;
  const uint64_t mine = eightHere ? LoadU64(data + position) : 0;
  for (size_t way = 0; way < ways; ++way) {
    uint32_t candidate = bucket[way];
    if (candidate == position) continue;  // itself, when inserted
    if (candidate == kNoPosition || candidate > position || position - candidate >= window) break;
    const uint64_t theirs = bucket[ways + way] | static_cast<uint64_t>(bucket[2 * ways + way]) << 32;
    const uint64_t difference = mine ^ theirs;
    if (eightHere && difference != 0) {
      if (position - candidate > maxDistance) continue;  // the window may be wider than a small bound
      const size_t length = std::min<size_t>(__builtin_ctzll(difference) >> 3, position - candidate);
      if (length <= longest) continue;
      longest = length;
      if (count == kMaxCandidates) --count;
      found[count++] = {static_cast<uint32_t>(length), static_cast<uint32_t>(position - candidate)};
      continue;
    }
    consider(candidate);
    if (longest >= static_cast<size_t>(parameters.niceLength) || longest == size - position) break;
  }
  // The table of 8-byte strings at any distance: a hash's few latest positions in the buckets do not
  // reach the longer matches of a common 4-byte string.
  if (position + 8 <= size && (position & static_cast<size_t>(parameters.longStep - 1)) == 0 &&
      longest < static_cast<size_t>(parameters.niceLength)) {
    const size_t slot = LongSlot(position);
    const uint32_t check = LongCheck(position);
    for (size_t i = 0; i < static_cast<size_t>(parameters.longWays); ++i) {
      const uint32_t far = longHead[slot + kCheckedLongWords * i];
      if (far == kNoPosition || far >= position) continue;
      // Without fetching the candidate's bytes (mostly a cache miss): another 8-byte string of the
      // same hash, or a match no longer than the longest found (exact when the 8 bytes agree).
      const uint32_t difference = longHead[slot + kCheckedLongWords * i + 1] ^ check;
      if ((difference >> 16) != 0) continue;
      if (difference != 0 && 8 + (static_cast<size_t>(__builtin_ctz(difference)) >> 3) <= longest) continue;
      consider(far);
    }
  }
  if (count > 0) {
    for (size_t distance = 2 * static_cast<size_t>(found[count - 1].distance);
         found[count - 1].length == found[count - 1].distance && distance <= position; distance *= 2) {
      size_t before = count;
      consider(position - distance);
      if (count == before) break;
    }
  }
  for (size_t i = count - (count > 0); i-- > 0;) {
    found[i].distance = std::min(found[i].distance, found[i + 1].distance);
  }
  return count;
}

// Parses [start, end) by price: every position's cheapest coding from the stretch's start, forward
// over the candidates, then the cheapest path back from the end. A token of niceLength or more is
// taken as soon as it is found and ends the stretch early (its end may lie past `end`). Emits the
// tokens; the literals after the last one stay pending from `literalStart`. Returns the position
// parsed up to.
size_t Packer::ParseStretch(size_t start, size_t end, size_t& literalStart) {
  // Nodes are cleared just before a price first reaches them: a stretch that a long token ends
  // early clears only what it used.
  size_t cleared = 0;
  auto clearThrough = [&](size_t index) {
    for (; cleared < index; ++cleared) nodes[cleared + 1] = {kUnreached, kUnreached, 0, 0, 0};
  };
  nodes[0] = {0, kUnreached, 0, 0, 0};
  Candidate found[kMaxCandidates];
  const size_t nice = static_cast<size_t>(parameters.niceLength);
  size_t stop = end;
  Candidate forced = {0, 0};
  size_t misses = 0;
  size_t nextSearch = start;
  for (size_t position = start; position < end; ++position) {
    clearThrough(position - start + 1);
    ParseNode& node = nodes[position - start];
    const uint64_t here = std::min(node.tokenCost, node.literalCost);
    ParseNode& next = nodes[position - start + 1];
    uint64_t run = node.literalCost <= node.tokenCost ? node.literalRun : 0;
    // The next byte as a literal: the run goes on, or a new one starts after the token.
    uint64_t extend = run == 0 ? kUnreached
                               : node.literalCost + 8 + LiteralHeaderCost(run + 1) - LiteralHeaderCost(run);
    uint64_t fresh = node.tokenCost == kUnreached ? kUnreached : node.tokenCost + 8 + LiteralHeaderCost(1);
    if (extend < fresh) {
      next.literalCost = extend;
      next.literalRun = static_cast<uint32_t>(run + 1);
    } else {
      next.literalCost = fresh;
      next.literalRun = 1;
    }
    if (position < nextSearch || position + kMinFillLength > size) continue;
    InsertThrough(position);
    Choice fill = FillAt(position);
    size_t count = FindCandidates(position, found);
    size_t longest = count > 0 ? found[count - 1].length : 0;
    if (longest == 0 && fill.length == 0) {
      ++misses;
      nextSearch = position + 1 + (misses >> parameters.skipShift);
      continue;
    }
    misses = 0;
    const size_t reach = std::max<size_t>(longest, fill.length);
    if (reach >= static_cast<size_t>(parameters.lazyLength)) {
      nextSearch = position + reach - kSearchedMatchTail;
      // Nor are the middle positions of a long match inserted: they would crowd the buckets with one
      // repeated stretch.
      const size_t limit = static_cast<size_t>(parameters.insertLimit);
      if (limit > 0 && reach > limit) {
        InsertThrough(position + limit / 2);
        nextInsert = std::max(nextInsert, position + reach - limit / 2);
      }
    }
    if (fill.length >= nice || longest >= nice) {
      forced = fill.length >= longest ? Candidate{fill.length, 0} : found[count - 1];
      stop = position;
      break;
    }
    const size_t room = end - position;
    clearThrough(position - start + std::min(std::max<size_t>(fill.length, longest), room));
    for (size_t length = kMinFillLength; length <= std::min<size_t>(fill.length, room); ++length) {
      uint64_t cost = here + static_cast<uint64_t>(FillCost(length));
      ParseNode& target = nodes[position - start + length];
      if (cost < target.tokenCost) {
        target.tokenCost = cost;
        target.tokenLength = static_cast<uint32_t>(length);
        target.tokenDistance = 0;
      }
    }
    size_t length = kMinMatchLength;
    for (size_t i = 0; i < count; ++i) {
      const uint64_t distanceCost = 2 + VarCost(kDistanceBase, kDistanceStep, found[i].distance - kMinMatchDistance);
      const size_t last = std::min<size_t>(found[i].length, room);
      for (; length <= last; ++length) {
        uint64_t cost = here + distanceCost + VarCost(kLengthBase, kLengthStep, length - kMinMatchLength);
        ParseNode& target = nodes[position - start + length];
        if (cost < target.tokenCost) {
          target.tokenCost = cost;
          target.tokenLength = static_cast<uint32_t>(length);
          target.tokenDistance = found[i].distance;
        }
      }
    }
  }
  // Back from the stop along the cheaper way into each position, collecting the tokens.
  tokens.clear();
  size_t position = stop;
  bool afterRun = false;  // a run of literals starts after a token or at the stretch's start
  while (position > start) {
    const ParseNode& node = nodes[position - start];
    if (!afterRun && node.literalCost < node.tokenCost) {
      position -= node.literalRun;
      afterRun = true;
      continue;
    }
    afterRun = false;
    position -= node.tokenLength;
    tokens.push_back({position, node.tokenLength, node.tokenDistance});
  }
  if (forced.length != 0) tokens.insert(tokens.begin(), {stop, forced.length, forced.distance});
  for (size_t i = tokens.size(); i-- > 0;) {
    const ParsedToken& token = tokens[i];
    EmitLiterals(literalStart, token.position);
    Choice choice;
    choice.length = token.length;
    choice.distance = token.distance;
    EmitChoice(token.position, choice);
    literalStart = token.position + token.length;
  }
  if (forced.length != 0) {
    SkipInsertion(stop, stop + forced.length);
    return stop + forced.length;
  }
  return end;
}

// The optimal levels pack a large block in parts of this size, each on its own with the bytes before
// it as history, so that they can be packed at the same time. The parts depend on the block alone,
// not on the threads that pack them: the output is the same on any machine.
const size_t kPartSize = size_t(16) << 20;
// The farthest history a part enters in its tables, when the distance is not bounded closer.
const size_t kMaxPartHistory = size_t(32) << 20;
// The tables of the parts packed at once stay within this (at least one part is packed).
const size_t kPartMemory = sizeof(void*) >= 8 ? size_t(1) << 30 : size_t(256) << 20;

void AppendBits(std::vector<uint8_t>& output, const std::vector<PackedBits>& parts) {
  uint64_t bits = 0;
  for (const PackedBits& part : parts) bits += part.bits;
  output.reserve(output.size() + static_cast<size_t>((bits + 7) / 8));
  BitWriter writer(output);
  for (const PackedBits& part : parts) writer.Append(part.bytes, part.bits);
  writer.Finish();
}

// Where the parts start: every kPartSize bytes, but past a run of one byte that holds the place, so
// that a long run stays one fill. The last entry is the block's end.
std::vector<size_t> PartStarts(const uint8_t* data, size_t size) {
  std::vector<size_t> starts = {0};
  for (size_t end; (end = starts.back() + kPartSize) < size;) {
    while (end < size && data[end] == data[end - 1]) ++end;
    starts.push_back(end);
  }
  if (starts.back() != size) starts.push_back(size);
  return starts;
}

// Packs the parts on `threads` threads; the calling thread tells the progress.
std::vector<PackedBits> PackParts(const uint8_t* data, size_t size, const std::vector<size_t>& starts,
                                  const LevelParameters& level, const PackProgress& progress, size_t maxDistance,
                                  unsigned threads) {
  const size_t count = starts.size() - 1;
  std::vector<PackedBits> parts(count);
  std::vector<std::atomic<size_t>> packed(count);
  std::atomic<size_t> next(0);
  std::exception_ptr failure;
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = threads;
  auto work = [&] {
    for (size_t part; (part = next.fetch_add(1)) < count;) {
      const size_t begin = starts[part];
      const size_t end = starts[part + 1];
      const size_t reach = std::min(maxDistance, kMaxPartHistory);
      PackProgress note = [&packed, part, begin](size_t position) {
        packed[part].store(position - begin, std::memory_order_relaxed);
      };
      try {
        Packer packer(data, begin > reach ? begin - reach : 0, begin, end, level, note, maxDistance);
        parts[part] = packer.Run();
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failure) failure = std::current_exception();
        next.store(count);
      }
      packed[part].store(end - begin, std::memory_order_relaxed);
    }
    std::lock_guard<std::mutex> lock(mutex);
    --running;
    finished.notify_all();
  };
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  {
    std::unique_lock<std::mutex> lock(mutex);
    size_t told = 0;
    while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
      if (!progress) continue;
      size_t sum = 0;
      for (const std::atomic<size_t>& bytes : packed) sum += bytes.load(std::memory_order_relaxed);
      if (sum > told && sum < size) {
        told = sum;
        lock.unlock();
        progress(sum);
        lock.lock();
      }
    }
  }
  for (std::thread& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
  return parts;
}

}  // namespace

std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size, int level, const PackProgress& progress,
                               size_t maxDistance, unsigned threads) {
  if (level < kMinPackLevel || level > kMaxPackLevel) {
    throw std::invalid_argument("packing level " + std::to_string(level) + " is outside 1..9");
  }
  if (maxDistance < static_cast<size_t>(kMinMatchDistance)) {
    throw std::invalid_argument("a match distance bound of " + std::to_string(maxDistance) +
                                " is below the format's smallest distance");
  }
  if (size > static_cast<size_t>(kMaxUnpackedSize)) {
    throw std::invalid_argument("a packed block holds at most " + std::to_string(kMaxUnpackedSize) +
                                " bytes; this one has " + std::to_string(size));
  }
  std::vector<uint8_t> output(kPackedHeaderSize);
  StoreU32(output.data(), kPackedBlockMagic);
  StoreU32(output.data() + 4, static_cast<uint32_t>(size));
  const LevelParameters& parameters = kLevels[level];
  std::vector<PackedBits> parts;
  const std::vector<size_t> starts = parameters.optimal ? PartStarts(data, size) : std::vector<size_t>{0, size};
  if (starts.size() <= 2) {
    Packer packer(data, 0, 0, size, parameters, progress, maxDistance);
    parts.push_back(packer.Run());
  } else {
    const size_t count = starts.size() - 1;
    const size_t reach = std::min(maxDistance, kMaxPartHistory);
    const size_t memory = Packer::TableBytes(parameters, kPartSize + reach, maxDistance);
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<size_t>({threads, count, std::max<size_t>(1, kPartMemory / memory)}));
    parts = PackParts(data, size, starts, parameters, progress, maxDistance, threads);
  }
  AppendBits(output, parts);
  return output;
}

std::vector<uint8_t> PackBlock(const std::vector<uint8_t>& data, int level, const PackProgress& progress,
                               size_t maxDistance) {
  return PackBlock(data.data(), data.size(), level, progress, maxDistance);
}
