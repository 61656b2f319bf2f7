// install/fonts.cpp: the mark of the fonts the installation adds.
#include "install/fonts.h"

bool FontAdded = false;
