// archive/product_flags.cpp: the bits of ProductFlags.
#include "archive/product_flags.h"

#include "archive/install_settings.h"

namespace {

// Splits a bit number into a word and a mask: bit 33 is mask 2 in high. Has, Set and Clear check
// the range first, because the mask keeps only the number's low five bits and 64 would otherwise
// land on bit 32.
uint32_t& WordOf(ProductFlags& flags, int32_t bit) { return bit < 32 ? flags.low : flags.high; }

uint32_t MaskOf(int32_t bit) { return 1u << (bit & 31); }

bool IsBit(int32_t bit) { return bit >= 0 && bit < kProductFlagBits; }

}  // namespace

bool ProductFlags::Has(int32_t bit) const {
  if (!IsBit(bit)) return false;
  return ((bit < 32 ? low : high) & MaskOf(bit)) != 0;
}

void ProductFlags::Set(int32_t bit) {
  if (IsBit(bit)) WordOf(*this, bit) |= MaskOf(bit);
}

void ProductFlags::Clear(int32_t bit) {
  if (IsBit(bit)) WordOf(*this, bit) &= ~MaskOf(bit);
}

bool ProductFlag(int32_t bit) { return Settings.ProductFlags.Has(bit); }
