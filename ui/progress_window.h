// progress_window.h: the modeless progress window and the step helpers that report into it.
#ifndef UI_PROGRESS_WINDOW_H
#define UI_PROGRESS_WINDOW_H

#include <stdint.h>

#include "core/string.h"

// Creates the progress window owned by MainWindow, placed by ProgressPosition; it becomes
// DialogWindow and its bar ProgressBar. Nothing happens in quiet mode or when the dialog cannot be
// created.
void CreateProgressWindow();

// Shows `text` on the status line (as text: a doubled percent sign shows as one), then pumps
// messages, which paints it; true when a destroy, close or quit message came.
bool SetStatus(const char* text);
// Paced reports, for loops that report once per item: under wine every window call is a round trip
// to the server, so the status line and the bar take what was reported at most every
// kProgressPaceMs, and the message queue is pumped only then. PaceStatus and PaceProgress remember
// the latest text and percent; ShowPacedProgress shows them (and pumps) when the pace allows and
// a window is there, FlushPacedProgress at once (the last state of the loop). Both return what SetStatus and
// SetProgress return, false when nothing was due. SetStatus forgets a remembered text, so a later
// flush never shows an older one over it.
const uint32_t kProgressPaceMs = 40;
void PaceStatus(const char* text);
void PaceProgress(int32_t percent);
bool ShowPacedProgress();
bool FlushPacedProgress();

// MarkStepStart, then the status line shows message `number`.
bool ShowStep(int32_t number);
// ShowStep(number), then SetProgress(percent).
bool SetStep(int32_t number, int32_t percent);

// Disables the cancel button (nothing to cancel any more: the run's changes are being undone).
void DisableCancel();

// Asks message 28 (caption message 20, Yes and No); Yes ends the program, No returns.
void ConfirmAbort();

// Appends "<message 31> <name>\r\n<last system error text>\r\n" to `report`.
void AppendErrorLine(String& report, const char* name);

#endif
