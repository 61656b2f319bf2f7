// language_dialog_win32.cpp: the language dialog with its live preview of buttons and title.
#include "ui/dialogs.h"

#include <windows.h>

#include "archive/messages.h"
#include "archive/product_flags.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "resources/resource_ids.h"
#include "ui/background_window.h"
#include "ui/language_choice.h"
#include "ui/message_windows.h"

namespace {

// Lets the user pick a language and previews it at once. Each valid selection sets
// Messages.CurrentLanguage first and then refreshes the texts, which are looked up in that
// language. List positions serve directly as language indexes, so the list box must keep the order
// of LanguageNames.
const int32_t kLocaleNameLength = 256;

// Buttons and, unless the archive says otherwise, the previewed title in the selected language.
void RefreshTexts(HWND dialog) {
  if (!ProductFlag(kFlagNoTitlePreview)) Appearance.DisplayTitle = MessageText(0);
  static const ItemMessage kButtons[] = {{IDC_ACCEPT, 48}, {IDC_REFUSE, 49}};
  SetTextsToMessages(dialog, kButtons, 2);
  RepaintBackground();
}

int32_t Selection(HWND dialog) {
  return static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_LANGUAGES, LB_GETCURSEL, 0, 0));
}

void Open(HWND dialog) {
  for (int32_t i = 0; i < Messages.LanguageNames.Count(); ++i) {
    SendDlgItemMessageA(dialog, IDC_LANGUAGES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Messages.LanguageNames[i].Text()));
  }
  // Starts empty so that it is still terminated text if the locale query fails.
  char localeName[kLocaleNameLength] = "";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLANGUAGE, localeName, kLocaleNameLength - 1);
  int32_t preselected = PreselectLanguage(Messages.LanguageNames, LanguageBaseName(localeName));
  SendDlgItemMessageA(dialog, IDC_LANGUAGES, LB_SETCURSEL, preselected, 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the language and the texts have to be set here by
  // hand.
  Messages.CurrentLanguage = preselected;
  RefreshTexts(dialog);
  CenterOnScreen(dialog);
}

void Accept(HWND dialog) {
  int32_t chosen = Selection(dialog);
  int32_t last = Messages.LanguageCount - 1;
  // No selection (-1) becomes 0, and an index past the end becomes the last one: with three
  // languages, 5 gives 2.
  Messages.CurrentLanguage = chosen < 0 ? 0 : (chosen > last ? last : chosen);
  EndDialog(dialog, IDC_ACCEPT);
}

INT_PTR CALLBACK LanguageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    Open(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  int id = LOWORD(wParam);
  int notification = HIWORD(wParam);
  if (id == IDC_LANGUAGES && notification == LBN_SELCHANGE) {
    int32_t selected = Selection(dialog);
    Messages.CurrentLanguage = selected;
    if (selected >= 0 && selected < Messages.LanguageCount) RefreshTexts(dialog);
  } else if (id == IDC_ACCEPT || (id == IDC_LANGUAGES && notification == LBN_DBLCLK)) {
    Accept(dialog);
  } else if (id == IDC_REFUSE || id == IDCANCEL) {
    EndDialog(dialog, IDC_REFUSE);
  }
  return TRUE;
}

}  // namespace

void ChooseLanguage() {
  if (Messages.LanguageCount == 1 || Process.AutomaticMode) return;
  INT_PTR result = DialogBoxParamA(Process.InstanceHandle, "LanguageDlg", Process.MainWindow, LanguageProcedure, 0);
  // Refusing gives IDC_REFUSE and a dialog that cannot be created gives -1 or 0; neither equals
  // IDC_ACCEPT, so both end the program.
  if (result != IDC_ACCEPT) ExitProgram();
}
