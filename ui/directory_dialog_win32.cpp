// directory_dialog_win32.cpp: the destination directory dialog and the system's folder picker.
#include "ui/dialogs.h"

#include <windows.h>
#include <shlobj.h>

#include "archive/messages.h"
#include "process/process_state.h"
#include "resources/resource_ids.h"
#include "ui/message_windows.h"

namespace {

// Runs the modal directory dialog, whose edit field starts with Process.InstallDir and is copied
// back only on accept. The browse button passes the field's text through the system's folder
// picker and puts the result into the field, so a picked folder still needs confirming. The limit
// leaves one byte of a 260-byte buffer for the terminator.
const int32_t kDirectoryLimit = 259;

String EditText(HWND dialog) {
  String text;
  char* buffer = text.Resize(kDirectoryLimit + 1);
  GetDlgItemTextA(dialog, IDC_DIRECTORY, buffer, kDirectoryLimit + 1);
  text.SyncLength();
  return text;
}

INT_PTR CALLBACK DirectoryProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CenterOnScreen(dialog);
    static const ItemMessage kTexts[] = {
        {IDC_HEADING, 11}, {IDC_ACCEPT, 48}, {IDC_REFUSE, 49}, {IDC_BROWSE, 52}, {0, 24}};
    SetTextsToMessages(dialog, kTexts, 5);
    SendDlgItemMessageA(dialog, IDC_DIRECTORY, EM_LIMITTEXT, kDirectoryLimit, 0);
    SetDlgItemTextA(dialog, IDC_DIRECTORY, Process.InstallDir.Text());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_ACCEPT:
      Process.InstallDir = EditText(dialog);
      EndDialog(dialog, IDC_ACCEPT);
      break;
    case IDC_REFUSE:
    case IDCANCEL:
      EndDialog(dialog, IDC_REFUSE);
      break;
    case IDC_BROWSE: {
      String path = EditText(dialog);
      if (BrowseForFolder(dialog, path)) SetDlgItemTextA(dialog, IDC_DIRECTORY, path.Text());
      break;
    }
    default:
      break;
  }
  return TRUE;
}

// `path` is browse.lParam. The selection can be set only once the picker is initialised; TRUE says
// that a path string is passed, not an item list.
int CALLBACK PickerCallback(HWND picker, UINT message, LPARAM, LPARAM path) {
  if (message == BFFM_INITIALIZED) {
    CenterOnScreen(picker);
    SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, path);
  }
  return 0;
}

// Item lists come from the shell's allocator and must go back to it; the allocator itself is a
// counted reference, hence the Release.
void FreeItem(LPITEMIDLIST item) {
  IMalloc* allocator = nullptr;
  if (item == nullptr || FAILED(SHGetMalloc(&allocator))) return;
  allocator->Free(item);
  allocator->Release();
}

}  // namespace

bool ChooseDirectory() {
  return DialogBoxParamA(Process.InstanceHandle, "ChooseDirDlg", Process.MainWindow, DirectoryProcedure, 0) ==
         IDC_ACCEPT;
}

bool BrowseForFolder(HWND__* owner, String& path) {
  LPITEMIDLIST drives = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &drives)) || drives == nullptr) return false;
  // Held in a named variable because `browse` keeps only the pointer, which must stay valid while
  // the picker is open.
  String title = MessageText(11);
  BROWSEINFOA browse = {};
  browse.hwndOwner = owner;
  browse.pidlRoot = drives;
  browse.lpszTitle = title.Text();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = PickerCallback;
  browse.lParam = reinterpret_cast<LPARAM>(path.Text());
  LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
  if (chosen == nullptr) {
    FreeItem(drives);
    return false;
  }
  char buffer[MAX_PATH] = "";
  // Convert before freeing: the path is read out of `chosen`. Both lists are then released ahead
  // of the failure return, and `path` changes only on success.
  bool converted = SHGetPathFromIDListA(chosen, buffer) != FALSE;
  FreeItem(chosen);
  FreeItem(drives);
  if (!converted) return false;
  path = buffer;
  return true;
}
