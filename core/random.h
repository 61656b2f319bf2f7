// core/random.h: the library's random generator, from which containers draw random elements.
#ifndef CORE_RANDOM_H
#define CORE_RANDOM_H

#include <stdint.h>

// A linear congruential generator: state = state * 214013 + 2531011 (mod 2^32); each draw gives
// bits 16-30 of the new state.
class RandomGenerator {
 public:
  constexpr explicit RandomGenerator(uint32_t seed = 1) : state(seed) {}
  // 15 random bits.
  uint32_t Draw();
  // 31 random bits from three draws (shifted by 30, by 15, and as they come; top bit cleared).
  uint32_t Draw31();
  // An index below `n`; 0 when `n` < 2.
  int32_t Index(int32_t n);

 private:
  uint32_t state;
};

// The process-wide generator: starts at 1 and is never reseeded.
RandomGenerator& LibraryRandom();

#endif
