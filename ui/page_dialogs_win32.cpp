// page_dialogs_win32.cpp: the licence and read-me pages.
#include "ui/dialogs.h"

#include <windows.h>

#include "archive/messages.h"
#include "process/process_state.h"
#include "resources/resource_ids.h"
#include "ui/message_windows.h"

namespace {

// One kind of page: the message numbers of its title, heading, accept and refuse buttons, and the
// page's text.
struct PageTexts {
  const ItemMessage* messages;
  const String* text;
};

const ItemMessage kLicenseTexts[] = {{0, 44}, {IDC_HEADING, 47}, {IDC_ACCEPT, 45}, {IDC_REFUSE, 46}};
const ItemMessage kReadmeTexts[] = {{0, 50}, {IDC_HEADING, 51}, {IDC_ACCEPT, 48}, {IDC_REFUSE, 49}};

INT_PTR CALLBACK PageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const PageTexts* page = reinterpret_cast<const PageTexts*>(lParam);
    SetDlgItemTextA(dialog, IDC_PAGE_TEXT, page->text->Text());
    SetTextsToMessages(dialog, page->messages, 4);
    CenterOnScreen(dialog);
    // The accept button takes the focus, so the page opens unselected at its top.
    SetFocus(GetDlgItem(dialog, IDC_ACCEPT));
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  int id = LOWORD(wParam);
  if (id == IDC_ACCEPT || id == IDC_REFUSE) EndDialog(dialog, id);
  if (id == IDCANCEL) EndDialog(dialog, IDC_REFUSE);
  return TRUE;
}

int32_t ShowPage(const char* templateName, PageTexts texts) {
  return static_cast<int32_t>(DialogBoxParamA(Process.InstanceHandle, templateName, Process.MainWindow, PageProcedure,
                                              reinterpret_cast<LPARAM>(&texts)));
}

}  // namespace

int32_t ShowLicensePage(const String& text) { return ShowPage("LicenseDlg", PageTexts{kLicenseTexts, &text}); }

int32_t ShowReadmePage(const String& text) { return ShowPage("ReadmeDlg", PageTexts{kReadmeTexts, &text}); }
