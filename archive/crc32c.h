// archive/crc32c.h: CRC-32C (Castagnoli, reflected polynomial 0x82F63B78), the hash of the stored
// file data that the integrity record carries (archive/extensions.h). Unlike the word sum of
// core/checksum.h it changes when bytes move, whatever the distance.
#ifndef ARCHIVE_CRC32C_H
#define ARCHIVE_CRC32C_H

#include <stdint.h>

// Continues `crc` (0 for a fresh start) over `length` bytes at `data`; returns `crc` unchanged
// when `data` is null or `length` <= 0. Crc32c("123456789") is 0xE3069283.
uint32_t Crc32c(uint32_t crc, const void* data, int64_t length);

#endif
