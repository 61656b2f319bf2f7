// page_dialogs_win32.cpp: the licence and read-me pages.
#include "ui/dialogs.h"

#include <windows.h>

#include "archive/messages.h"
#include "process/process_state.h"
#include "resources/resource_ids.h"
#include "ui/message_windows.h"

namespace {

// The message numbers of one kind of page: title, heading, accept and refuse buttons.
struct PageTexts {
  int32_t title, heading, accept, refuse;
  const String* text;
};

INT_PTR CALLBACK PageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const PageTexts* page = reinterpret_cast<const PageTexts*>(lParam);
    SetDlgItemTextA(dialog, IDC_PAGE_TEXT, page->text->Text());
    SetTitleToMessage(dialog, page->title);
    SetItemToMessage(dialog, IDC_HEADING, page->heading);
    SetItemToMessage(dialog, IDC_ACCEPT, page->accept);
    SetItemToMessage(dialog, IDC_REFUSE, page->refuse);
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

int32_t ShowLicensePage(const String& text) { return ShowPage("LicenseDlg", PageTexts{44, 47, 45, 46, &text}); }

int32_t ShowReadmePage(const String& text) { return ShowPage("ReadmeDlg", PageTexts{50, 51, 48, 49, &text}); }
