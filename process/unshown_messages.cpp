// process/unshown_messages.cpp: the notes of boxes not shown, and their writer at the end.
#include "process/unshown_messages.h"

String UnshownMessages;

namespace {

void (*unshownWriter)() = nullptr;

}  // namespace

void NoteUnshown(const char* caption, const char* text) {
  if (!text || String(text).IsBlank()) return;
  UnshownMessages.Append(caption ? caption : "");
  UnshownMessages.Append("\r\n");
  UnshownMessages.Append(text);
  UnshownMessages.EnsureLineEnd();
  UnshownMessages.Append("\r\n");
}

void SetUnshownMessagesWriter(void (*writer)()) { unshownWriter = writer; }

void WriteUnshownMessages() {
  if (UnshownMessages.IsEmpty() || !unshownWriter) return;
  unshownWriter();
  UnshownMessages.Clear();
}
