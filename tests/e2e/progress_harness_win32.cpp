// tests/e2e/progress_harness_win32.cpp: the installer's progress window, shown by the installer's own
// code over its background window, for the end-to-end scenario of its texts, place and abort question.
//   progress_harness POSITION [STEP_MS] [no-cancel] [uninstall]
// Message n of the harness's one language reads "P<n>". The window goes through the installation's
// five steps, each shown for STEP_MS milliseconds (default 1500), and the harness then ends with
// exit code 0; Yes to the abort question ends it through ExitProgram, with exit code 1.
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/product_flags.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "ui/background_window.h"
#include "ui/progress_window.h"

namespace {

const int32_t kMessageCount = 80;

void LoadMessages() {
  Messages.LanguageCount = 1;
  Messages.MessageCount = kMessageCount;
  Messages.LanguageNames.Append(String("English"));
  for (int32_t n = 0; n < kMessageCount; ++n) {
    String text;
    text.Format("P%d", n);
    Messages.Texts.Append(text);
  }
}

void ShowBackground() {
  Appearance.TaskbarText = "Progress harness";
  Appearance.TopColor = RGB(0, 0, 128);
  Appearance.BottomColor = RGB(0, 0, 0);
  CreateBackgroundWindow(Process.InstanceHandle, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Process.InstanceHandle = GetModuleHandleA(nullptr);
  Settings.ProgressPosition = static_cast<uint32_t>(atoi(argv[1]));
  int32_t stepMs = argc > 2 ? atoi(argv[2]) : 1500;
  for (int i = 3; i < argc; ++i) {
    if (strcmp(argv[i], "no-cancel") == 0) Settings.ProductFlags.Set(kFlagNoCancel);
    if (strcmp(argv[i], "uninstall") == 0) Process.UninstallMode = true;
  }
  LoadMessages();
  ShowBackground();
  CreateProgressWindow();
  if (Process.DialogWindow == nullptr) return 3;
  const int32_t steps[][2] = {{8, 2}, {62, 36}, {29, 40}, {32, 90}, {36, 100}};
  for (const auto& step : steps) {
    SetStep(step[0], step[1]);
    WaitStepTime(stepMs);
  }
  ExitProcess(0);
}
