// core/random.cpp: the library's random generator.
#include "core/random.h"

namespace {

// Holds the one generator that all users of LibraryRandom share, so each draw moves the sequence
// on for the others.
RandomGenerator libraryRandom;

}  // namespace

uint32_t RandomGenerator::Draw() {
  // From state 1 the new state is 2745024, whose bits 16-30 give 41.
  state = state * 214013u + 2531011u;
  return (state >> 16) & 0x7FFF;
}

uint32_t RandomGenerator::Draw31() {
  uint32_t high = Draw() << 30;
  uint32_t middle = Draw() << 15;
  return (high | middle | Draw()) & 0x7FFFFFFFu;
}

int32_t RandomGenerator::Index(int32_t n) {
  if (n < 2) return 0;
  return static_cast<int32_t>(Draw31() % static_cast<uint32_t>(n));
}

RandomGenerator& LibraryRandom() { return libraryRandom; }
