// process/cursor.h: the wait cursor shown during long steps.
#ifndef PROCESS_CURSOR_H
#define PROCESS_CURSOR_H

// Shows the system's wait (hourglass) cursor.
void SetWaitCursor();

// Shows no cursor.
void ClearCursor();

#endif
