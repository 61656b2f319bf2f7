// archive/corrupt_archive_win32.cpp: the fatal exit of a damaged archive, in the archive's own
// wording (message 13) when it has one.
#include "core/fatal.h"

#include "archive/message_format.h"
#include "archive/messages.h"

namespace {

const int32_t kCorruptArchiveMessage = 13;

}  // namespace

// The archive's own wording takes the code only when its one conversion is the number.
void CorruptArchive(int32_t code) {
  String format = MessageFormatText(kCorruptArchiveMessage);
  if (format.IsEmpty()) format = kCorruptArchiveText;
  FatalError(FormatChecked(format.Text(), "d", static_cast<int>(code)).Text());
}
