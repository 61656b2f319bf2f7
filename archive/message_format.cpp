// archive/message_format.cpp: filling the message texts that take values, after the one check.
#include "archive/message_format.h"

#include "archive/message_conversions.h"
#include "archive/messages.h"
#include "archive/status_text.h"

// Checks a format against the caller's letters before a value is read from the list, and sends a
// text that does not match through StatusText. FormatChecked and MessageWith wrap their arguments
// in a va_list and end it after the call; MessageWith holds its looked-up text in a local String,
// so the pointer passed on stays valid while the text is filled.
String FormatCheckedList(const char* format, const char* letters, va_list args) {
  if (!HasConversions(format, letters)) return StatusText(format);
  String shown;
  shown.FormatList(format, args);
  return shown;
}

String FormatChecked(const char* format, const char* letters, ...) {
  va_list args;
  va_start(args, letters);
  String shown = FormatCheckedList(format, letters, args);
  va_end(args);
  return shown;
}

String MessageWith(int32_t number, const char* letters, ...) {
  String text = MessageFormatText(number);
  va_list args;
  va_start(args, letters);
  String shown = FormatCheckedList(text.Text(), letters, args);
  va_end(args);
  return shown;
}
