// startup/startup_win32.cpp: the entry routine: defaults, OLE, command line, then uninstall or install.
#include "startup/startup.h"

#include <windows.h>
#include <ole2.h>

#include "core/fatal.h"
#include "install/install_sequence.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "startup/command_line.h"
#include "startup/system_defaults.h"
#include "uninstall/uninstaller.h"

namespace {

[[noreturn]] void RunUninstallMode() {
  if (Process.UninstallProductName.IsEmpty()) UsageError("Product name required");
  if (Uninstall(Process.UninstallProductName)) ScheduleSelfDelete();
  ExitProgram();
}

}  // namespace

void Entry(HINSTANCE instance, const char* commandLineTail) {
  InitSystemDefaults();
  OleInitialize(nullptr);
  Process.InstanceHandle = instance;
  String reason;
  if (!ParseCommandLine(commandLineTail, Process, reason)) UsageError(reason.Text());
  if (Process.UninstallMode) RunUninstallMode();
  RunInstallSequence();
}
