// process/fatal_win32.cpp: the fatal exits of the installer: one "FATAL ERROR" box, then ExitProgram.
#include "core/fatal.h"

#include <windows.h>

#include "core/own_path.h"
#include "process/exit.h"

void FatalError(const char* text) {
  MessageBoxA(OwnerWindow(), text ? text : "", "FATAL ERROR", MB_OK | MB_TASKMODAL | MB_ICONERROR);
  ExitProgram();
}

void UsageError(const char* text) {
  String fileName = OwnName();
  FatalFormat(kUsageFormat, text ? text : "", fileName.Text());
}
