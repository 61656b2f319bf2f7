// builder/packer.h: packs a block into the stub's token format (archive/format.h): hashed match
// finding, a lazy parse at the fast levels and a parse by price at the others, levels trading speed
// for size.
#ifndef BUILDER_PACKER_H
#define BUILDER_PACKER_H

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <vector>

const int kMinPackLevel = 1;      // greedy, short chains: fastest
const int kDefaultPackLevel = 6;  // the cheapest parse by bit cost over a 4 MiB window
const int kMaxPackLevel = 9;      // most candidates, widest window

// No bound on the match distance: a match may reach back to the start of the block.
const size_t kUnboundedDistance = ~size_t(0);

// Returns the packed block: magic, unpacked size, token bits. Every token obeys the reader's
// limits (match length <= distance, minimum lengths and distance, value widths within 32 bits), and
// no match reaches back more than `maxDistance` bytes, so a reader may unpack through a ring of
// that size. Throws std::invalid_argument when the level is outside 1..9, the distance bound is
// below the format's smallest distance, or the block is too large for the stub to unpack
// (0x40000000 bytes or more).
// `progress`, when given, is told now and then how many of the block's bytes are packed (on the
// calling thread). A large block is packed in parts on up to `threads` threads (0: one per
// processor, as far as memory allows); the output does not depend on their number.
using PackProgress = std::function<void(size_t packedBytes)>;
std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size, int level = kDefaultPackLevel,
                               const PackProgress& progress = nullptr,
                               size_t maxDistance = kUnboundedDistance, unsigned threads = 0);
std::vector<uint8_t> PackBlock(const std::vector<uint8_t>& data, int level = kDefaultPackLevel,
                               const PackProgress& progress = nullptr,
                               size_t maxDistance = kUnboundedDistance);

#endif
