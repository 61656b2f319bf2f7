// archive/crc32c.cpp: CRC-32C, eight bytes per step through eight tables (slicing by 8), built on
// first use so the stub carries no 8 KiB of constants.
#include "archive/crc32c.h"

#include "core/little_endian.h"

namespace {

// Computes the checksum by folding eight bytes into the value per step, then up to seven leftover
// bytes singly. The value is inverted on entry and on return, so one call's result can be passed
// as crc to continue with the next piece.
const uint32_t kPolynomial = 0x82F63B78u;

uint32_t Tables[8][256];
bool TablesBuilt = false;

void BuildTables() {
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t crc = byte;
    // The mask is all ones when the low bit is set and 0 otherwise, which applies the polynomial
    // without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (kPolynomial & (0u - (crc & 1)));
    Tables[0][byte] = crc;
  }
  for (uint32_t byte = 0; byte < 256; ++byte) {
    // Tables[t][b] is byte b followed by t zero bytes; Tables[0] must be complete first, as any of
    // its entries may be needed.
    for (int table = 1; table < 8; ++table) {
      uint32_t previous = Tables[table - 1][byte];
      Tables[table][byte] = (previous >> 8) ^ Tables[0][previous & 0xFF];
    }
  }
  TablesBuilt = true;
}

}  // namespace

uint32_t Crc32c(uint32_t crc, const void* data, int64_t length) {
  if (data == nullptr || length <= 0) return crc;
  if (!TablesBuilt) BuildTables();
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint32_t value = ~crc;
  for (; length >= 8; length -= 8, bytes += 8) {
    // The first byte has seven more behind it, hence Tables[7].
    uint32_t low = LoadU32(bytes) ^ value;
    uint32_t high = LoadU32(bytes + 4);
    value = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF] ^
            Tables[4][low >> 24] ^ Tables[3][high & 0xFF] ^ Tables[2][(high >> 8) & 0xFF] ^
            Tables[1][(high >> 16) & 0xFF] ^ Tables[0][high >> 24];
  }
  for (; length > 0; --length, ++bytes) value = (value >> 8) ^ Tables[0][(value ^ *bytes) & 0xFF];
  return ~value;
}
