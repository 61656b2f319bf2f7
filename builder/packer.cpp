// builder/packer.cpp: the block packer: hash chains over a sliding window, fill detection, lazy
// evaluation by bit cost. The format has no entropy coding, so every token has a fixed bit cost and
// choices are made by comparing the bits a token saves against plain literals.
#include "builder/packer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "archive/format.h"
#include "core/little_endian.h"

namespace {

struct LevelParameters {
  int chainLength;     // candidates examined per position
  int lazySteps;       // positions looked ahead for a better token (0: greedy)
  int windowBits;      // matches reach back 2^windowBits bytes
  int hashBits;
  int niceLength;      // a match this long ends the search
  int insertLimit;     // positions of a longer token are inserted only at its ends
  int lazyLength;      // a token this long is taken without looking ahead
  int longHashBits;    // the table of 8-byte strings, for matches beyond the chains' window
  int skipShift;       // after 2^skipShift bytes without a token, positions are skipped
};

const LevelParameters kLevels[kMaxPackLevel + 1] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {4, 0, 16, 16, 32, 16, 0, 18, 5},              // 1
    {6, 0, 17, 17, 48, 32, 0, 18, 6},              // 2
    {8, 1, 17, 17, 64, 64, 16, 19, 6},             // 3
    {12, 1, 18, 18, 96, 128, 24, 19, 7},           // 4
    {12, 1, 18, 18, 96, 256, 24, 19, 7},           // 5
    {16, 1, 18, 18, 128, 512, 32, 19, 7},          // 6
    {48, 2, 20, 20, 384, 4096, 64, 21, 10},        // 7
    {128, 2, 22, 22, 1024, 1 << 30, 128, 22, 14},  // 8
    {512, 3, 24, 24, 4096, 1 << 30, 4096, 23, 30}, // 9
};

const uint32_t kNoPosition = 0xFFFFFFFFu;

// Only every fourth position enters the table of 8-byte strings: a long repeat still meets a sampled
// position within its first bytes, and the table stays small enough for the cache.
const size_t kLongSampling = 4;
const size_t kPrefetchDistance = 8;


// Bits of a ReadVar(base, step) field holding `value`: the shortest prefix whose width fits.
int VarCost(int base, int step, uint64_t value) {
  int ones = 0;
  while (base + step * ones < 64 && (value >> (base + step * ones)) != 0) ++ones;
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

// A candidate token at a position: a match (distance > 0) or a fill (distance 0).
struct Choice {
  uint32_t length = 0;
  uint32_t distance = 0;
  int64_t saving = 0;  // bits saved against coding the same bytes as literals (a one-byte run
                       // of 2^28 bytes and more saves more than an int holds)
};

class Packer {
 public:
  Packer(const uint8_t* data, size_t size, const LevelParameters& level)
      : data(data), size(size), parameters(FitToSize(level, size)), writer(output),
        windowMask((size_t(1) << parameters.windowBits) - 1), head(size_t(1) << parameters.hashBits, kNoPosition),
        previous(size_t(1) << parameters.windowBits, kNoPosition),
        longHead(size_t(2) << parameters.longHashBits, kNoPosition) {}

  std::vector<uint8_t> Run();

 private:
  uint32_t Hash(size_t position) const {
    return (LoadU32(data + position) * 2654435761u) >> (32 - parameters.hashBits);
  }
  // The first of the two slots of the 8-byte string at `position`.
  size_t LongSlot(size_t position) const {
    return 2 * static_cast<size_t>((LoadU64(data + position) * 0x9E3779B97F4A7C15ull) >> (64 - parameters.longHashBits));
  }
  // Tables no larger than the block needs, so small blocks are packed with small tables.
  static int FitBits(int levelBits, size_t size) {
    int bits = 10;
    while (bits < levelBits && (size_t(1) << bits) < size) ++bits;
    return bits;
  }
  static LevelParameters FitToSize(LevelParameters level, size_t size) {
    level.windowBits = FitBits(level.windowBits, size);
    level.hashBits = FitBits(level.hashBits, size);
    level.longHashBits = FitBits(level.longHashBits, size / kLongSampling);
    return level;
  }
  void InsertThrough(size_t last);
  void SkipInsertion(size_t begin, size_t end);
  size_t CommonLength(size_t a, size_t b, size_t limit) const;
  Choice BestChoice(size_t position) const;
  size_t Consider(size_t position, size_t candidate, size_t longest, Choice& best) const;
  Choice BestMatch(size_t position) const;
  void ExtendRepeat(size_t position, Choice& best) const;
  Choice FillAt(size_t position) const;
  void EmitLiterals(size_t begin, size_t end);
  void EmitChoice(size_t position, const Choice& choice);

  const uint8_t* data;
  size_t size;
  LevelParameters parameters;
  std::vector<uint8_t> output;
  BitWriter writer;
  size_t windowMask;
  std::vector<uint32_t> head;
  std::vector<uint32_t> previous;
  std::vector<uint32_t> longHead;  // two most recent positions per 8-byte hash, newest first
  size_t nextInsert = 0;  // the first position not yet in the hash chains
};

void Packer::InsertThrough(size_t last) {
  if (last + 4 > size) last = size >= 4 ? size - 4 : 0;
  for (; nextInsert <= last && nextInsert + 4 <= size; ++nextInsert) {
    // The tables are far larger than the cache: ask for the slots of a later position early.
    size_t ahead = nextInsert + kPrefetchDistance;
    if (ahead + 8 <= size) {
      __builtin_prefetch(&head[Hash(ahead)], 1);
      if ((ahead & (kLongSampling - 1)) == 0) __builtin_prefetch(&longHead[LongSlot(ahead)], 1);
    }
    uint32_t hash = Hash(nextInsert);
    previous[nextInsert & windowMask] = head[hash];
    head[hash] = static_cast<uint32_t>(nextInsert);
    if (nextInsert + 8 > size || (nextInsert & (kLongSampling - 1)) != 0) continue;
    size_t slot = LongSlot(nextInsert);
    longHead[slot + 1] = longHead[slot];
    longHead[slot] = static_cast<uint32_t>(nextInsert);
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

// The hash chain over the window, then the two latest places of the same 8 bytes, which may lie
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
  for (size_t i = 0; i < 2; ++i) {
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
  for (size_t distance = 2 * static_cast<size_t>(best.distance); best.length == best.distance && distance <= position;
       distance *= 2) {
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

std::vector<uint8_t> Packer::Run() {
  output.reserve(size / 2 + 64);
  uint8_t header[kPackedHeaderSize];
  StoreU32(header, kPackedBlockMagic);
  StoreU32(header + 4, static_cast<uint32_t>(size));
  output.insert(output.end(), header, header + kPackedHeaderSize);

  size_t literalStart = 0;
  size_t position = 0;
  while (position + kMinFillLength <= size) {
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
  writer.Finish();
  return std::move(output);
}

}  // namespace

std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size, int level) {
  if (level < kMinPackLevel || level > kMaxPackLevel) {
    throw std::invalid_argument("packing level " + std::to_string(level) + " is outside 1..9");
  }
  if (size > static_cast<size_t>(kMaxUnpackedSize)) {
    throw std::invalid_argument("a packed block holds at most " + std::to_string(kMaxUnpackedSize) +
                                " bytes; this one has " + std::to_string(size));
  }
  Packer packer(data, size, kLevels[level]);
  return packer.Run();
}

std::vector<uint8_t> PackBlock(const std::vector<uint8_t>& data, int level) {
  return PackBlock(data.data(), data.size(), level);
}
