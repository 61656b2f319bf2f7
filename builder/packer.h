// builder/packer.h: packs a block into the stub's token format (archive/format.h): hashed match
// finding, a lazy parse at the fast levels and a parse by price at the others, levels trading speed
// for size.
#ifndef BUILDER_PACKER_H
#define BUILDER_PACKER_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

const int kMinPackLevel = 1;      // greedy, short chains: fastest
const int kDefaultPackLevel = 6;  // the cheapest parse by bit cost over a 4 MiB window
const int kMaxPackLevel = 9;      // most candidates, widest window

// Returns the packed block: magic, unpacked size, token bits. Every token obeys the reader's
// limits (match length <= distance, minimum lengths and distance, value widths within 32 bits).
// Throws std::invalid_argument when the level is outside 1..9 or the block is too large for the
// stub to unpack (0x40000000 bytes or more).
std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size, int level = kDefaultPackLevel);
std::vector<uint8_t> PackBlock(const std::vector<uint8_t>& data, int level = kDefaultPackLevel);

#endif
