// archive/scramble.cpp: XOR with the repeated key, eight bytes at a time.
#include "archive/scramble.h"

#include "core/little_endian.h"
#include "core/string.h"

// XORs eight bytes at a time, then the rest singly. Eight is a multiple of the key's four bytes,
// so the tail starts again at key byte 0: 13 bytes take one wide step, then shifts 0, 8, 16, 24
// and 0.
void Unscramble(void* bytes, int32_t length, uint32_t key) {
  if (bytes == nullptr || length <= 0) return;
  uint8_t* position = static_cast<uint8_t*>(bytes);
  uint8_t* end = position + length;
  const uint64_t doubleKey = (static_cast<uint64_t>(key) << 32) | key;
  for (; end - position >= 8; position += 8) StoreU64(position, LoadU64(position) ^ doubleKey);
  for (int shift = 0; position < end; ++position, shift = (shift + 8) & 31) {
    *position ^= static_cast<uint8_t>(key >> shift);
  }
}

void Unscramble(String& block, uint32_t key) { Unscramble(block.Data(), block.Length(), key); }
