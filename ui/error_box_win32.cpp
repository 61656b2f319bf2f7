// ui/error_box_win32.cpp: the error and warning boxes.
#include "ui/error_box.h"

#include <windows.h>

#include <stdarg.h>

#include "archive/messages.h"
#include "archive/product_flags.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"

namespace {

// Both boxes end in ErrorBox, which either shows the text or, in quiet mode, notes it.
const int32_t kErrorCaptionMessage = 21;

}  // namespace

void ErrorBox(const char* text) {
  if (!text) return;
  String shown(text);
  if (shown.IsBlank()) return;
  String caption = MessageText(kErrorCaptionMessage);
  if (caption.IsEmpty()) caption = "Error";
  if (Process.QuietMode) {
    NoteUnshown(caption.Text(), shown.Text());
    return;
  }
  MessageBoxA(OwnerWindow(), shown.Text(), caption.Text(), MB_OK | MB_ICONERROR);
}

void WarningBox(const char* format, ...) {
  bool shown = !Process.AutomaticMode || ProductFlag(kFlagWarningsInAutomaticMode);
  // Quiet mode passes even when automatic mode suppresses warnings, because ErrorBox must still
  // note the text. Automatic mode without quiet mode or the flag returns before formatting
  // anything.
  if (!shown && !Process.QuietMode) return;
  String text;
  va_list args;
  va_start(args, format);
  text.FormatList(format, args);
  va_end(args);
  ErrorBox(text.Text());
}
