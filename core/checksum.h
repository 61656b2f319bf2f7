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

// Checksum over consecutive pieces of any lengths: after every piece was added in order, Value()
// is the Checksum of them all laid end to end.
class PiecewiseChecksum {
 public:
  // Set one by one: with member initialisers the start value is copied from initialised data.
  PiecewiseChecksum() : sum(kChecksumSeed), length(0), carried(0) {}
  void Add(const void* data, int32_t length);
  uint32_t Value() const;

 private:
  uint32_t sum;      // the seed and the complete words so far
  uint32_t length;   // modulo 2^32, as Checksum adds it
  uint8_t carry[4];  // the first `carried` bytes are the incomplete word's
  int32_t carried;   // bytes of a word not yet complete
};

#endif
