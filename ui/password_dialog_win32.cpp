// password_dialog_win32.cpp: the password dialog; its OK button is enabled only on the exact text.
#include "ui/dialogs.h"

#include <windows.h>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"
#include "resources/resource_ids.h"
#include "ui/message_windows.h"

namespace {

const int32_t kPasswordLimit = 64;

void EnableOnExactText(HWND dialog) {
  char typed[kPasswordLimit + 2] = "";
  int length = GetDlgItemTextA(dialog, IDC_PASSWORD, typed, sizeof typed);
  const String& password = Settings.InstallPassword;
  bool exact = length == password.Length() && memcmp(typed, password.Text(), length) == 0;
  EnableWindow(GetDlgItem(dialog, IDC_ACCEPT), exact);
}

INT_PTR CALLBACK PasswordProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CenterOnScreen(dialog);
    static const ItemMessage kTexts[] = {{0, 75}, {IDC_HEADING, 76}, {IDC_REFUSE, 49}};
    SetTextsToMessages(dialog, kTexts, 3);
    SetDlgItemTextA(dialog, IDC_ACCEPT, "OK");
    EnableWindow(GetDlgItem(dialog, IDC_ACCEPT), FALSE);
    SendDlgItemMessageA(dialog, IDC_PASSWORD, EM_LIMITTEXT, kPasswordLimit, 0);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  int id = LOWORD(wParam);
  if (id == IDC_PASSWORD && HIWORD(wParam) == EN_CHANGE) EnableOnExactText(dialog);
  // The default button answers Enter even while disabled; only an enabled one accepts.
  if (id == IDC_ACCEPT && IsWindowEnabled(GetDlgItem(dialog, IDC_ACCEPT))) EndDialog(dialog, IDC_ACCEPT);
  if (id == IDC_REFUSE || id == IDCANCEL) EndDialog(dialog, IDC_REFUSE);
  return TRUE;
}

}  // namespace

bool AskPassword() {
  if (Settings.InstallPassword.IsEmpty()) return true;
  // Nobody can type it in quiet mode: the installation is refused, and the log says what was asked.
  if (Process.QuietMode) {
    NoteUnshownMessages(75, 76);
    return false;
  }
  return DialogBoxParamA(Process.InstanceHandle, "EnterPassword", Process.MainWindow, PasswordProcedure, 0) ==
         IDC_ACCEPT;
}
