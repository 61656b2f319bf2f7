// ui/message_windows.h: windows, dialog items and message boxes (or their notes) showing texts of the message table
// (archive/messages.h), so that the many callers do not each make and release the looked-up text.
#ifndef UI_MESSAGE_WINDOWS_H
#define UI_MESSAGE_WINDOWS_H

#include <stdint.h>
#include <windows.h>

// Sets the title of `window` to message `number`.
void SetTitleToMessage(HWND window, int32_t number);

// Sets the text of item `item` of `dialog` to message `number`.
void SetItemToMessage(HWND dialog, int item, int32_t number);

// A dialog's text by message number: item 0 is the dialog's title.
struct ItemMessage {
  int16_t item;
  int16_t message;
};

// Sets the title and items of `dialog` to the `count` messages of `texts`, in order.
void SetTextsToMessages(HWND dialog, const ItemMessage* texts, int32_t count);

// Shows message `text` captioned with message `caption` in a message box of `style`; returns its
// answer.
int MessageBoxOfMessages(HWND owner, int32_t text, int32_t caption, UINT style);

// Notes the box of message `text` captioned with message `caption` as not shown (quiet mode).
void NoteUnshownMessages(int32_t caption, int32_t text);

// ErrorBox (ui/error_box.h) of message `number`.
void ErrorBoxOfMessage(int32_t number);

// WarningBox (ui/error_box.h) of message `number` filled with the values, as MessageWith
// (archive/message_format.h) fills it.
void WarningBoxOfMessage(int32_t number, const char* letters, ...);

#endif
