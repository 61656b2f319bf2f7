// core/checksum.h: the 32-bit checksum of archive blocks, the settings key and the stub bytes; the
// hash table hashes its keys with it too.
#ifndef CORE_CHECKSUM_H
#define CORE_CHECKSUM_H

#include <stdint.h>

const uint32_t kChecksumSeed = 0x79E2BC9Du;

// Returns kChecksumSeed plus every complete little-endian 32-bit word, plus each of the 1 to 3
// remaining bytes as a signed 8-bit value, plus `length`, modulo 2^32. Returns the seed alone when
// `data` is null or `length` <= 0.
uint32_t Checksum(const void* data, int32_t length);

#endif
