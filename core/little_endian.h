// core/little_endian.h: unaligned little-endian loads and stores of the archive's integers.
#ifndef CORE_LITTLE_ENDIAN_H
#define CORE_LITTLE_ENDIAN_H

#include <stdint.h>
#include <string.h>

// The archive is little-endian, like every machine the stub and the builder run on; a plain copy
// is then the load.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the archive code assumes a little-endian machine");

inline uint16_t LoadU16(const void* source) {
  uint16_t value;
  memcpy(&value, source, sizeof value);
  return value;
}

inline uint32_t LoadU32(const void* source) {
  uint32_t value;
  memcpy(&value, source, sizeof value);
  return value;
}

inline uint64_t LoadU64(const void* source) {
  uint64_t value;
  memcpy(&value, source, sizeof value);
  return value;
}

inline void StoreU16(void* destination, uint16_t value) { memcpy(destination, &value, sizeof value); }
inline void StoreU32(void* destination, uint32_t value) { memcpy(destination, &value, sizeof value); }
inline void StoreU64(void* destination, uint64_t value) { memcpy(destination, &value, sizeof value); }

#endif
