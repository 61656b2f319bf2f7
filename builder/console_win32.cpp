// builder/console_win32.cpp: the console's output page set to UTF-8, the page of every text the
// builder prints (its manifest makes the process's own page UTF-8 too).
#include "builder/console.h"

#include <windows.h>

void PrepareConsole() { SetConsoleOutputCP(CP_UTF8); }
