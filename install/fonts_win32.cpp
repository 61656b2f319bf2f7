// install/fonts_win32.cpp: the font-change notice.
#include "install/fonts.h"

#include <windows.h>

// Posted, not sent: a top-level window that does not answer cannot hold up the installation.
void BroadcastFontChange() { PostMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); }
