// process/message_pump_win32.cpp: the step timing and the progress bar update.
#include "process/message_pump.h"

#include <windows.h>

#include "process/process_state.h"

namespace {

// The progress window's message that sets the bar's position.
const UINT kSetProgressMessage = WM_USER + 2;
const DWORD kStepSleep = 50;

}  // namespace

void MarkStepStart() { Process.StepStartTick = GetTickCount(); }

void WaitStepTime(int32_t ms) {
  if (Process.AutomaticMode) return;
  for (int32_t round = 0; round < ms; ++round) {
    if (PumpMessages()) return;
    int32_t elapsed = static_cast<int32_t>(GetTickCount() - Process.StepStartTick);
    if (elapsed < 0 || elapsed >= ms) return;
    Sleep(kStepSleep);
  }
}

bool SetProgress(int32_t percent) {
  if (Process.ProgressBar) PostMessageA(Process.ProgressBar, kSetProgressMessage, percent, 0);
  return PumpMessages();
}
