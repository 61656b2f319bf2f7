// install/product_keys.h: the product's own registry key, ProductRegistry, for the machine and the user.
#ifndef INSTALL_PRODUCT_KEYS_H
#define INSTALL_PRODUCT_KEYS_H

// Creates "Software\<ProductRegistry>" under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER; nothing
// when ProductRegistry is empty. A key that cannot be created is reported in ErrorReport. Win32 only.
void CreateProductKeys();

#endif
