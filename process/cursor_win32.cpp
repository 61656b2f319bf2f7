// process/cursor_win32.cpp: the wait cursor.
#include "process/cursor.h"

#include <windows.h>

void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void ClearCursor() { SetCursor(nullptr); }
