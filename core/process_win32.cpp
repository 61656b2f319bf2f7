// core/process_win32.cpp: RunProcess through CreateProcessA, with a wait that can keep the
// windows alive.
#include "core/process.h"

#include <windows.h>

#include "core/message_queue.h"

namespace {

// Turns RunProcess's flag word into the arguments of CreateProcessA, starts the child and, when
// asked, waits for its end before reading the exit code. The helpers in the namespace each cover
// one step: window state, priority, failure message and wait. The constant is the pause between
// two rounds of message pumping.
const DWORD kPumpPauseMs = 75;

void ApplyShowWindow(uint32_t flags, STARTUPINFOA& startup) {
  // Without STARTF_USESHOWWINDOW the system ignores wShowWindow, so with none of the three flags
  // the child chooses its own window state.
  if (!(flags & (kRunMaximized | kRunMinimized | kRunHidden))) return;
  startup.dwFlags |= STARTF_USESHOWWINDOW;
  if (flags & kRunMaximized) {
    startup.wShowWindow = SW_SHOWMAXIMIZED;
  } else if (flags & kRunMinimized) {
    startup.wShowWindow = SW_SHOWMINIMIZED;
  } else {
    startup.wShowWindow = SW_HIDE;
  }
}

// One priority class: asking for two at once leaves the choice to the system.
DWORD CreationFlags(uint32_t flags) {
  DWORD creation = (flags & kRunNewConsole) ? CREATE_NEW_CONSOLE : 0;
  if (flags & kRunHighPriority) return creation | HIGH_PRIORITY_CLASS;
  if (flags & kRunIdlePriority) return creation | IDLE_PRIORITY_CLASS;
  return creation | NORMAL_PRIORITY_CLASS;
}

void ReportCreationFailure(const String& commandLine) {
  // Saved first and restored last, because building the text and showing the box may overwrite the
  // error that RunProcess's caller is to read.
  DWORD error = GetLastError();
  String text("Unable to create process:\r\n");
  text.Append(commandLine);
  MessageBoxA(nullptr, text.Text(), "Error", MB_OK | MB_ICONERROR);
  SetLastError(error);
}

void AwaitProcess(HANDLE process, bool pump) {
  if (!pump) {
    WaitForSingleObject(process, INFINITE);
    return;
  }
  // Each round takes at least the pause, so the child's end may be noticed some 75 ms late. Any
  // result but a timeout, a failed wait included, ends the loop.
  while (WaitForSingleObject(process, 1) == WAIT_TIMEOUT) {
    PumpMessages();
    Sleep(kPumpPauseMs);
  }
}

}  // namespace

uint32_t RunProcess(const String& commandLine, uint32_t flags, const String& directory) {
  if (commandLine.IsEmpty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return kRunNotStarted;
  }
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof(startup));
  startup.cb = sizeof(startup);
  ApplyShowWindow(flags, startup);
  PROCESS_INFORMATION child;
  ZeroMemory(&child, sizeof(child));
  String writableLine(commandLine);  // CreateProcessA may write into the command line
  if (!CreateProcessA(nullptr, writableLine.Data(), nullptr, nullptr,
                      (flags & kRunInheritHandles) ? TRUE : FALSE, CreationFlags(flags), nullptr,
                      directory.IsEmpty() ? nullptr : directory.Text(), &startup, &child)) {
    if (flags & kRunReportFailure) ReportCreationFailure(commandLine);
    return kRunNotStarted;
  }
  // Stands when the child is not awaited or GetExitCodeProcess fails.
  uint32_t result = kRunNoExitCode;
  if (flags & kRunWait) {
    AwaitProcess(child.hProcess, (flags & kRunPumpMessages) != 0);
    DWORD exitCode = 0;
    if (GetExitCodeProcess(child.hProcess, &exitCode)) result = exitCode;
  }
  // Both handles belong to this process; closing them does not end a child that still runs.
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return result;
}
