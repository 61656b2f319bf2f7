// archive/corrupt_archive_win32.cpp: the fatal exit of a damaged archive, in the archive's own
// wording (message 13) when it has one.
#include "core/fatal.h"

#include "archive/message_format.h"
#include "archive/messages.h"

namespace {

const int32_t kCorruptArchiveMessage = 13;

// The archive's own wording takes the code only when its one conversion is the number.
String CorruptArchiveText(int32_t code) {
  String format = MessageFormatText(kCorruptArchiveMessage);
  if (format.IsEmpty()) format = kCorruptArchiveText;
  return FormatChecked(format.Text(), "d", static_cast<int>(code));
}

}  // namespace

void CorruptArchive(int32_t code) { FatalError(CorruptArchiveText(code).Text()); }

void CorruptArchiveIn(int32_t code, const char* file) {
  String text = CorruptArchiveText(code);
  text.Append("\r\n");
  text.Append(file ? file : "");
  FatalError(text.Text());
}
