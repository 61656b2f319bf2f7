// dialogs.h: the modal dialogs of the installer, filled with the archive's texts, and the screen
// placement they share. A dialog that cannot be created behaves as a refusal.
#ifndef UI_DIALOGS_H
#define UI_DIALOGS_H

#include <stdint.h>

#include "core/string.h"

struct HWND__;

// The window's size limited to the screen's, centred (never above or left of the screen); repainted.
void CenterOnScreen(HWND__* window);
// Moves the window to the place of placement value `position` without resizing it; other values
// leave it where it is.
void PlaceWindow(HWND__* window, int32_t position);

// The language dialog, unless there is one language or the run is automatic. Any ending but the
// accept button ends the program; on return Messages.CurrentLanguage holds the choice.
void ChooseLanguage();

// One licence page or read-me page; returns the id of the button that ended it (1001 accept/next,
// 1003 refuse), or another value when the dialog could not be shown.
int32_t ShowLicensePage(const String& text);
int32_t ShowReadmePage(const String& text);

// The directory dialog; true when confirmed (Process.InstallDir then holds the edit field's text).
bool ChooseDirectory();

// True at once when the archive has no password; otherwise the password dialog, true when confirmed.
// Quiet mode shows no dialog: false, with the dialog's texts noted for the log.
// Its accept button is enabled only while the text equals the password byte for byte.
bool AskPassword();

// The system's folder picker, rooted at the computer's drives, preselecting `path`; true and `path`
// replaced when the user picked a folder; false, `path` unchanged, on cancel or failure.
bool BrowseForFolder(HWND__* owner, String& path);

#endif
