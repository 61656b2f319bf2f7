// process/exit_win32.cpp: closes the installer's windows and ends the process.
#include "process/exit.h"

#include <windows.h>
#include <ole2.h>

#include "process/message_pump.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"

// Closes the dialog and then the main window, lets their remaining messages run while OLE is still
// initialised, and ends the process. Handles are nulled once destroyed, so OwnerWindow does not
// return a window closed here.
void ExitProgram() {
  WriteUnshownMessages();
  CloseDialog();
  if (Process.MainWindow) {
    ShowWindow(Process.MainWindow, SW_MINIMIZE);
    DestroyWindow(Process.MainWindow);
    Process.MainWindow = nullptr;
  }
  PumpMessages();
  OleUninitialize();
  ExitProcess(ExitCodeFor(Process.ExitCodes, Process.Outcome));
}

HWND OwnerWindow() { return Process.DialogWindow ? Process.DialogWindow : Process.MainWindow; }

void CloseDialog() {
  if (!Process.DialogWindow) return;
  DestroyWindow(Process.DialogWindow);
  Process.DialogWindow = nullptr;
  // Cleared along with the dialog, so that no later progress update uses the old handle.
  Process.ProgressBar = nullptr;
}
