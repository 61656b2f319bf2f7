// uninstall/uninstaller.cpp: the uninstaller. No removal is implemented yet: nothing is registered
// as removable, so every product counts as not installed and no batch is written.
#include "uninstall/uninstaller.h"

bool Uninstall(const String&) { return false; }

int32_t ScheduleSelfDelete() { return 1; }
