// builder/console_host.cpp: a terminal shows UTF-8 as it is.
#include "builder/console.h"

void PrepareConsole() {}
