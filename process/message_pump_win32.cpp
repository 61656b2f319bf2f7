// process/message_pump_win32.cpp: the step timing and the progress bar update.
#include "process/message_pump.h"

#include <windows.h>

#include "process/process_state.h"

namespace {

// The progress window's message that sets the bar's position.
const UINT kSetProgressMessage = WM_USER + 2;
const DWORD kStepSleep = 50;

// The position last posted to a bar: the same one again would cost two round trips (the post and
// its retrieval) for no change on the screen.
struct PostedProgress {
  HWND bar;
  int32_t percent;
};
PostedProgress posted;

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
  PostProgress(percent);
  return PumpMessages();
}

void PostProgress(int32_t percent) {
  HWND bar = Process.ProgressBar;
  if (bar == nullptr || (bar == posted.bar && percent == posted.percent)) return;
  posted.bar = bar;
  posted.percent = percent;
  PostMessageA(bar, kSetProgressMessage, percent, 0);
}
