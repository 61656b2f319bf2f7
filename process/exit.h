// process/exit.h: the one way out of the process, and the windows it closes on the way.
#ifndef PROCESS_EXIT_H
#define PROCESS_EXIT_H

struct HWND__;

// Undoes an installation run that is not complete (Process.UndoChanges), writes the notes of boxes not shown (process/unshown_messages.h), destroys the open dialog and
// the background window, lets their last messages through, uninitialises OLE and ends the process
// with exit code 1, after a successful run as well; with the archive's exit-codes option, with the
// code of Process.Outcome (process/exit_code.h).
[[noreturn]] void ExitProgram();

// The owner of message boxes: the open dialog, else the background window; null when neither is open.
HWND__* OwnerWindow();

// Destroys the open dialog, if any, and forgets it.
void CloseDialog();

#endif
