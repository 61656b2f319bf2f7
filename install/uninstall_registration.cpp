// install/uninstall_registration.cpp: the product's registration for removal: uninstaller, uninstall key, Uninstall.DAT.
#include "install/uninstall_registration.h"

// No uninstaller or key yet: they come with the uninstall registration work.
void RegisterUninstall() {}

// No Uninstall.DAT yet, so nothing can fail.
bool WriteUninstallData() { return true; }
