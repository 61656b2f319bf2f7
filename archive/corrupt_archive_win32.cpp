// archive/corrupt_archive_win32.cpp: the fatal exit of a damaged archive, in the archive's own
// wording (message 13) when it has one.
#include "core/fatal.h"

#include "archive/format_check.h"
#include "archive/messages.h"

namespace {

const int32_t kCorruptArchiveMessage = 13;

}  // namespace

void CorruptArchive(int32_t code) {
  // The archive's own wording is used as the format only when it cannot read a missing argument.
  String format = MessageText(kCorruptArchiveMessage);
  if (format.IsEmpty()) format = kCorruptArchiveText;
  if (!TakesAtMostOneNumber(format.Text())) FatalError(format.Text());
  FatalFormat(format.Text(), static_cast<int>(code));
}
