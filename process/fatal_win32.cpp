// process/fatal_win32.cpp: the fatal exits of the installer: one "FATAL ERROR" box, then ExitProgram.
#include "core/fatal.h"

#include <windows.h>

#include "archive/messages.h"
#include "core/own_path.h"
#include "process/exit.h"
#include "archive/format_check.h"

namespace {

const int32_t kCorruptArchiveMessage = 13;

}  // namespace

void FatalError(const char* text) {
  MessageBoxA(OwnerWindow(), text ? text : "", "FATAL ERROR", MB_OK | MB_TASKMODAL | MB_ICONERROR);
  ExitProgram();
}

void UsageError(const char* text) {
  String fileName = OwnName();
  FatalFormat(kUsageFormat, text ? text : "", fileName.Text());
}

void CorruptArchive(int32_t code) {
  // The archive's own wording is used as the format only when it cannot read a missing argument.
  String format = MessageText(kCorruptArchiveMessage);
  if (format.IsEmpty()) format = kCorruptArchiveText;
  if (!TakesAtMostOneNumber(format.Text())) FatalError(format.Text());
  FatalFormat(format.Text(), static_cast<int>(code));
}
