// install/directory_rights.cpp: rights of the Users group on the product's directories.
#include "install/directory_rights.h"

// Not granted yet: the rights step comes with the registration work.
void GrantDirectoryRights(const String&) {}
