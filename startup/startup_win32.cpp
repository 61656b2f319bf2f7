// startup/startup_win32.cpp: the entry routine: defaults, OLE, command line, then uninstall or install.
#include "startup/startup.h"

#include <windows.h>

#include "archive/extensions.h"
#include "archive/settings_peek.h"
#include "core/fatal.h"
#include "core/ole_library_win32.h"
#include "install/install_log.h"
#include "install/install_sequence.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"
#include "startup/command_line.h"
#include "startup/system_defaults.h"
#include "uninstall/uninstaller.h"

namespace {

// A bad command line shows the usage box, unless no box may come: in quiet mode (/q anywhere on the
// line), or in automatic mode (/a, /q or the archive's option) with the archive's exit-codes option,
// where the exit code tells it. The archive is only peeked at, so without these the box comes before
// any window, as it always did.
[[noreturn]] void EndWithUsageError(const char* tail, const char* reason) {
  bool automatic = false, quiet = false;
  FindUnattendedSwitches(tail, automatic, quiet);
  Process.QuietMode = Process.QuietMode || quiet;
  ProductFlags flags;
  bool archived = PeekOwnProductFlags(flags);
  Process.ExitCodes = archived && flags.Has(kFlagExitCodes);
  automatic = automatic || Process.AutomaticMode || (archived && flags.Has(kFlagAutomaticMode));
  if (Process.QuietMode || (automatic && Process.ExitCodes)) UsageErrorWithoutBox(reason);
  UsageError(reason);
}

// The outcome counts once the uninstaller has set Process.ExitCodes from the product's registered
// option word; until then the uninstaller ends with 1 like every run without the option. The
// uninstaller keeps no log of unshown boxes: its log is one of the files it removes.
[[noreturn]] void RunUninstallMode(const char* tail) {
  SetUnshownMessagesWriter(nullptr);
  if (Process.UninstallProductName.IsEmpty()) EndWithUsageError(tail, "Product name required");
  if (Uninstall(Process.UninstallProductName)) {
    Process.Outcome = kOutcomeClean;
    ScheduleSelfDelete();
  }
  ExitProgram();
}

}  // namespace

void Entry(HINSTANCE instance, const char* commandLineTail) {
  InitSystemDefaults();
  if (auto initialize = OleEntryPoints().OleInitialize) initialize(nullptr);
  Process.InstanceHandle = instance;
  SetUnshownMessagesWriter(WriteUnshownMessagesToLog);
  String reason;
  if (!ParseCommandLine(commandLineTail, Process, reason)) {
    EndWithUsageError(commandLineTail, reason.Text());
  }
  if (Process.UninstallMode) RunUninstallMode(commandLineTail);
  RunInstallSequence();
}
