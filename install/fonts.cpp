// install/fonts.cpp: the fonts the installation adds, and telling the system about them.
#include "install/fonts.h"

bool FontAdded = false;

// No notice yet: fonts are registered with the registration work, which sends it.
void BroadcastFontChange() {}
