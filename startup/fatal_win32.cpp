// startup/fatal_win32.cpp: the fatal exits of the installer: one "FATAL ERROR" box, then ExitProgram.
#include "startup/fatal.h"

#include <windows.h>

#include "archive/messages.h"
#include "core/own_path.h"
#include "startup/exit.h"
#include "startup/format_check.h"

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

namespace {

// The damaged-installer text with `code`: the archive's own wording is used as the format only when
// it cannot read a missing argument.
String CorruptArchiveText(int32_t code) {
  String format = MessageText(kCorruptArchiveMessage);
  if (format.IsEmpty()) format = kCorruptArchiveText;
  if (!TakesAtMostOneNumber(format.Text())) return format;
  String text;
  text.Format(format.Text(), static_cast<int>(code));
  return text;
}

}  // namespace

void CorruptArchive(int32_t code) { FatalError(CorruptArchiveText(code).Text()); }

void CorruptArchiveIn(int32_t code, const char* file) {
  String text = CorruptArchiveText(code);
  text.AppendFormat("\r\n%s", file ? file : "");
  FatalError(text.Text());
}
