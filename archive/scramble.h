// archive/scramble.h: block scrambling with a 32-bit key (scrambling and unscrambling are one operation).
#ifndef ARCHIVE_SCRAMBLE_H
#define ARCHIVE_SCRAMBLE_H

#include <stdint.h>

class String;

// XORs `length` bytes in place with the key's four bytes repeated (bits 0-7 first): each complete
// 32-bit word with `key`, the 1 to 3 remaining bytes with the key's bytes 0, 1, 2. Does nothing when
// `bytes` is null or `length` <= 0.
void Unscramble(void* bytes, int32_t length, uint32_t key);
void Unscramble(String& block, uint32_t key);

#endif
