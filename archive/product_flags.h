// archive/product_flags.h: the archive's 64-bit option word ProductFlags, read bit by bit.
#ifndef ARCHIVE_PRODUCT_FLAGS_H
#define ARCHIVE_PRODUCT_FLAGS_H

#include <stdint.h>

// Whether bit `bit` (0-63) of ProductFlags is set; false outside 0-63 and before the settings are read.
bool ProductFlag(int32_t bit);

#endif
