// process/process_state.h: the installer's process-wide values, one record alive for the whole run.
//
// The command line fills the switches (startup/command_line.h), InitSystemDefaults the system
// directories, the user interface the window handles; nothing is ever reset. The handle types are
// declared as <windows.h> declares them, so the record compiles on the host too.
#ifndef PROCESS_PROCESS_STATE_H
#define PROCESS_PROCESS_STATE_H

#include <stdint.h>

#include "core/string.h"
#include "process/exit_code.h"

struct HWND__;
struct HINSTANCE__;

struct ProcessState {
  bool AutomaticMode = false;       // /a, or the archive's automatic flag: no questions, no warnings
  bool QuietMode = false;           // /q (implies AutomaticMode): no window at all; the log gets
                                    // what would have been shown (process/unshown_messages.h)
  bool UninstallMode = false;       // /u: run the uninstaller instead of installing
  String UninstallProductName;      // /u:"name"
  String InstallDir;                // /d:"dir"; later the install sequence's choice
  String ProductName;               // /n:"name"; otherwise the archive's
  String RunAfterInstall;           // /r:"program"
  String PreBatchAddition;          // /b1:"commands"
  String PostBatchAddition;         // /b2:"commands"
  String ExitBatchAddition;         // /b3:"commands"

  bool ExitCodes = false;           // the archive's exit-codes option: ExitProgram tells Outcome
  RunOutcome Outcome = kOutcomeRefused;  // how the run ended so far
  void (*UndoChanges)() = nullptr;  // the installation run's undo, which ExitProgram calls first
                                    // while the run is not complete (install/rollback.h)

  HWND__* MainWindow = nullptr;     // the full-screen background window
  HWND__* DialogWindow = nullptr;   // the modeless dialog now open (the progress window)
  HWND__* ProgressBar = nullptr;    // the progress bar inside DialogWindow
  uint32_t StepStartTick = 0;       // tick count at the start of the current step

  String WindowsDir;                // the Windows directory
  String ComSpec;                   // the command interpreter, quoted when it holds blanks
  String TempDir;                   // the temporary directory, without a trailing backslash
  HINSTANCE__* InstanceHandle = nullptr;  // the program's own module
};

extern ProcessState Process;

#endif
