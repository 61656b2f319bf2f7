// startup/exit_win32.cpp: closes the installer's windows and ends the process.
#include "startup/exit.h"

#include <windows.h>
#include <ole2.h>

#include "startup/message_pump.h"
#include "startup/process_state.h"
#include "startup/unshown_messages.h"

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

// The open dialog comes before the main window; with neither, the result is null, which
// MessageBoxA takes as no owner.
HWND OwnerWindow() { return Process.DialogWindow ? Process.DialogWindow : Process.MainWindow; }

void CloseDialog() {
  if (!Process.DialogWindow) return;
  DestroyWindow(Process.DialogWindow);
  Process.DialogWindow = nullptr;
  // The bar sits inside the dialog and dies with it; a handle left here would have SetProgress
  // post to a destroyed window.
  Process.ProgressBar = nullptr;
}
