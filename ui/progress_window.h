// progress_window.h: the modeless progress window and the step helpers that report into it.
#ifndef UI_PROGRESS_WINDOW_H
#define UI_PROGRESS_WINDOW_H

#include <stdint.h>

#include "core/string.h"

// Creates the progress window owned by MainWindow, placed by ProgressPosition; it becomes
// DialogWindow and its bar ProgressBar. Nothing happens in quiet mode or when the dialog cannot be
// created.
void CreateProgressWindow();

// Shows `text` on the status line (as text: a doubled percent sign shows as one), updates the window
// at once, then pumps messages; true when a destroy, close or quit message came.
bool SetStatus(const char* text);
// MarkStepStart, then the status line shows message `number`.
bool ShowStep(int32_t number);
// ShowStep(number), then SetProgress(percent).
bool SetStep(int32_t number, int32_t percent);

// Asks message 28 (caption message 20, Yes and No); Yes ends the program, No returns.
void ConfirmAbort();

// Appends "<message 31> <name>\r\n<last system error text>\r\n" to `report`.
void AppendErrorLine(String& report, const char* name);

#endif
