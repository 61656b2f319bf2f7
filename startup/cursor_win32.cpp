// startup/cursor_win32.cpp: the wait cursor.
#include "startup/cursor.h"

#include <windows.h>

void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void ClearCursor() { SetCursor(nullptr); }
