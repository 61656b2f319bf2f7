// process/exit_win32.cpp: closes the installer's windows and ends the process.
#include "process/exit.h"

#include <windows.h>

#include "core/ole_library_win32.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"

void ExitProgram() {
  // Called once: a fatal error inside the undo ends the process without another undo.
  if (Process.UndoChanges) {
    void (*undo)() = Process.UndoChanges;
    Process.UndoChanges = nullptr;
    undo();
  }
  WriteUnshownMessages();
  CloseDialog();
  if (Process.MainWindow) {
    ShowWindow(Process.MainWindow, SW_MINIMIZE);
    DestroyWindow(Process.MainWindow);
    Process.MainWindow = nullptr;
  }
  PumpMessages();
  if (auto uninitialize = OleEntryPoints().OleUninitialize) uninitialize();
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
