// progress_window_win32.cpp: the progress window, its bar laid over the black frame, and the
// abort question behind its cancel button.
#include "ui/progress_window.h"

#include <windows.h>
#include <commctrl.h>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/status_text.h"
#include "core/system_error.h"
#include "process/exit.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "resources/resource_ids.h"
#include "ui/dialogs.h"
#include "ui/message_windows.h"

namespace {

// The bar covers the frame with its edges one pixel outside it.
void CreateProgressBar(HWND dialog) {
  HWND frame = GetDlgItem(dialog, IDC_PROGRESS_FRAME);
  RECT rect;
  GetWindowRect(frame, &rect);
  // GetWindowRect gives screen coordinates, but a child window is placed in its parent's client
  // coordinates. The rectangle is converted as two points, its top left and bottom right corners.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  // For example, a frame from 10 to 210 across gives a bar at 9 that is 203 wide.
  Process.ProgressBar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, rect.left - 1, rect.top - 1,
                                        rect.right - rect.left + 3, rect.bottom - rect.top + 3, dialog, nullptr,
                                        Process.InstanceHandle, nullptr);
}

INT_PTR CALLBACK ProgressProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    PlaceWindow(dialog, static_cast<int32_t>(Settings.ProgressPosition));
    CreateProgressBar(dialog);
    SetItemToMessage(dialog, IDC_REFUSE, 49);
    bool cancellable = !Process.UninstallMode && !ProductFlag(kFlagNoCancel);
    EnableWindow(GetDlgItem(dialog, IDC_REFUSE), cancellable);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDC_REFUSE || LOWORD(wParam) == IDCANCEL)) {
    if (IsWindowEnabled(GetDlgItem(dialog, IDC_REFUSE))) ConfirmAbort();
    return TRUE;
  }
  return FALSE;
}

// What the paced reports remembered and not yet shown.
struct PacedReports {
  String text;
  bool textWaiting = false;
  int32_t percent = 0;
  bool percentWaiting = false;
  bool shownBefore = false;
  DWORD shownAt = 0;
};
PacedReports paced;

// The progress window's status line, looked up once: each look-up asks the server for the
// window's children.
HWND statusLine = nullptr;

}  // namespace

void CreateProgressWindow() {
  if (Process.QuietMode) return;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  HWND dialog = CreateDialogParamA(Process.InstanceHandle, "ProgressDlg", Process.MainWindow, ProgressProcedure, 0);
  if (dialog == nullptr) return;
  Process.DialogWindow = dialog;
  statusLine = GetDlgItem(dialog, IDC_STATUS);
  SetTitleToMessage(dialog, Process.UninstallMode ? 55 : 54);
  SetItemToMessage(dialog, IDC_HEADING, Process.UninstallMode ? 71 : 39);
}

bool SetStatus(const char* text) {
  paced.textWaiting = false;
  // The pump paints the new text: the queue is emptied, and then comes the paint.
  if (Process.DialogWindow != nullptr) SetWindowTextA(statusLine, StatusText(text).Text());
  return PumpMessages();
}

void PaceStatus(const char* text) {
  paced.text = text;
  paced.textWaiting = true;
}

void PaceProgress(int32_t percent) {
  paced.percent = percent;
  paced.percentWaiting = true;
}

bool ShowPacedProgress() {
  // Without any window (quiet mode) nothing is shown and no message waits for the pump.
  if (Process.DialogWindow == nullptr && Process.MainWindow == nullptr) return false;
  // The tick count is read from memory the system shares, without a round trip; the unsigned
  // difference stays right across its wrap-around.
  DWORD now = GetTickCount();
  if (paced.shownBefore && now - paced.shownAt < kProgressPaceMs) return false;
  return FlushPacedProgress();
}

bool FlushPacedProgress() {
  paced.shownBefore = true;
  paced.shownAt = GetTickCount();
  bool percent = paced.percentWaiting;
  bool text = paced.textWaiting;
  paced.percentWaiting = false;
  // One pump for both: the status line's, or the queue's own turn at the pace.
  if (percent) PostProgress(paced.percent);
  if (text) return SetStatus(paced.text.Text());
  return PumpMessages();
}

bool ShowStep(int32_t number) {
  MarkStepStart();
  return SetStatus(MessageText(number).Text());
}

bool SetStep(int32_t number, int32_t percent) {
  ShowStep(number);
  return SetProgress(percent);
}

void DisableCancel() {
  if (Process.DialogWindow) EnableWindow(GetDlgItem(Process.DialogWindow, IDC_REFUSE), FALSE);
}

void ConfirmAbort() {
  int answer = MessageBoxOfMessages(OwnerWindow(), 28, 20, MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES) ExitProgram();
}

void AppendErrorLine(String& report, const char* name) {
  String reason = LastErrorText();  // before anything else can change the last error
  report.AppendFormat("%s %s\r\n%s\r\n", MessageText(31).Text(), name, reason.Text());
}
