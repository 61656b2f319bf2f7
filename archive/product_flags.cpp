// archive/product_flags.cpp: ProductFlags. No settings are read yet, so no bit is set.
#include "archive/product_flags.h"

bool ProductFlag(int32_t) { return false; }
