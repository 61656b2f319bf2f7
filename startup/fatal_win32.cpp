// startup/fatal_win32.cpp: the fatal exits of the installer: one "FATAL ERROR" box, then ExitProgram.
#include "startup/fatal.h"

#include <windows.h>

#include "archive/messages.h"
#include "startup/exit.h"
#include "startup/format_check.h"

namespace {

const int32_t kCorruptArchiveMessage = 13;

// The installer's own file name, without its directory.
String OwnFileName() {
  char path[MAX_PATH + 1];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length > MAX_PATH) length = MAX_PATH;
  String name(path, static_cast<int32_t>(length));
  int32_t slash = name.FindLastChar('\\');
  if (slash >= 0) name.DropFirst(slash + 1);
  return name;
}

}  // namespace

void FatalError(const char* text) {
  MessageBoxA(OwnerWindow(), text ? text : "", "FATAL ERROR", MB_OK | MB_TASKMODAL | MB_ICONERROR);
  ExitProgram();
}

void UsageError(const char* text) {
  String fileName = OwnFileName();
  FatalFormat(kUsageFormat, text ? text : "", fileName.Text());
}

void CorruptArchive(int32_t code) {
  // The archive's own wording is used as the format only when it cannot read a missing argument.
  String format = MessageText(kCorruptArchiveMessage);
  if (format.IsEmpty()) format = kCorruptArchiveText;
  if (!TakesAtMostOneNumber(format.Text())) FatalError(format.Text());
  FatalFormat(format.Text(), static_cast<int>(code));
}
