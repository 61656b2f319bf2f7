// install/product_keys.cpp: the product's own registry key, ProductRegistry, for the machine and the user.
#include "install/product_keys.h"

// No keys yet: the registry work writes them.
void CreateProductKeys() {}
