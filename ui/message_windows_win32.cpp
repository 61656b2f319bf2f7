// ui/message_windows_win32.cpp: message texts into windows, dialog items and message boxes.
#include "ui/message_windows.h"

#include <stdarg.h>

#include "archive/message_format.h"
#include "archive/messages.h"
#include "process/unshown_messages.h"
#include "ui/error_box.h"

void SetTitleToMessage(HWND window, int32_t number) {
  SetWindowTextA(window, MessageText(number).Text());
}

void SetItemToMessage(HWND dialog, int item, int32_t number) {
  SetDlgItemTextA(dialog, item, MessageText(number).Text());
}

void SetTextsToMessages(HWND dialog, const ItemMessage* texts, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (texts[i].item == 0) {
      SetTitleToMessage(dialog, texts[i].message);
    } else {
      SetItemToMessage(dialog, texts[i].item, texts[i].message);
    }
  }
}

int MessageBoxOfMessages(HWND owner, int32_t text, int32_t caption, UINT style) {
  return MessageBoxA(owner, MessageText(text).Text(), MessageText(caption).Text(), style);
}

void NoteUnshownMessages(int32_t caption, int32_t text) {
  NoteUnshown(MessageText(caption).Text(), MessageText(text).Text());
}

void ErrorBoxOfMessage(int32_t number) { ErrorBox(MessageText(number).Text()); }

void WarningBoxOfMessage(int32_t number, const char* letters, ...) {
  String format = MessageFormatText(number);
  va_list args;
  va_start(args, letters);
  String text = FormatCheckedList(format.Text(), letters, args);
  va_end(args);
  WarningBox("%s", text.Text());
}
