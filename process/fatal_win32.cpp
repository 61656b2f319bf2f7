// process/fatal_win32.cpp: the fatal exits of the installer: one "FATAL ERROR" box (in quiet mode
// a note for the log instead), then ExitProgram.
#include "core/fatal.h"

#include <windows.h>

#include "core/own_path.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"

namespace {

const char kFatalCaption[] = "FATAL ERROR";

// The box, or without `showBox` the note for the log; then the end with `outcome`.
[[noreturn]] void EndFatally(const char* text, RunOutcome outcome, bool showBox) {
  Process.Outcome = outcome;
  if (showBox) {
    MessageBoxA(OwnerWindow(), text ? text : "", kFatalCaption, MB_OK | MB_TASKMODAL | MB_ICONERROR);
  } else {
    NoteUnshown(kFatalCaption, text);
  }
  ExitProgram();
}

[[noreturn]] void EndWithUsage(const char* reason, bool showBox) {
  String fileName = OwnName();
  String text;
  text.Format(kUsageFormat, reason ? reason : "", fileName.Text());
  EndFatally(text.Text(), kOutcomeUsage, showBox);
}

}  // namespace

void FatalError(const char* text) { EndFatally(text, kOutcomeFailed, !Process.QuietMode); }

void UsageError(const char* text) { EndWithUsage(text, !Process.QuietMode); }

void UsageErrorWithoutBox(const char* text) { EndWithUsage(text, false); }
