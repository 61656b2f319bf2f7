// builder/byte_append.h: little-endian integers appended to a growing byte buffer, for the
// resource blocks the builder writes into the stub.
#ifndef BUILDER_BYTE_APPEND_H
#define BUILDER_BYTE_APPEND_H

#include <stdint.h>

#include <vector>

inline void Append16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void Append32(std::vector<uint8_t>& out, uint32_t value) {
  Append16(out, static_cast<uint16_t>(value));
  Append16(out, static_cast<uint16_t>(value >> 16));
}

#endif
