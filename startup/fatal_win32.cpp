// startup/fatal_win32.cpp: the fatal exits of the installer: one "FATAL ERROR" box, then ExitProgram.
#include "startup/fatal.h"

#include <windows.h>

#include "archive/messages.h"
#include "core/own_path.h"
#include "startup/exit.h"
#include "startup/format_check.h"
#include "startup/process_state.h"
#include "startup/unshown_messages.h"

namespace {

const int32_t kCorruptArchiveMessage = 13;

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

void CorruptArchive(int32_t code) {
  // The archive's own wording is used as the format only when it cannot read a missing argument.
  String format = MessageText(kCorruptArchiveMessage);
  if (format.IsEmpty()) format = kCorruptArchiveText;
  if (!TakesAtMostOneNumber(format.Text())) FatalError(format.Text());
  FatalFormat(format.Text(), static_cast<int>(code));
}
