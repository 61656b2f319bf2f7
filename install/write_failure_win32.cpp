// install/write_failure_win32.cpp: WriteFailure: the temporary copy and its registration for the
// next restart.
#include "install/write_failure.h"

#include <windows.h>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "core/file_move.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/short_path.h"
#include "core/system_error.h"
#include "install/install_log.h"
#include "install/journal_writer.h"

namespace {

// Removes a temporary file that is of no use, keeping the last error of what went wrong before.
void DiscardTemporary(const String& temporary) {
  if (temporary.IsEmpty()) return;
  DWORD error = GetLastError();
  RemoveFile(temporary, 0);
  SetLastError(error);
}

// Writes the data to a temporary file and registers it to replace `path` at the next restart.
// Returns whether it was registered; the outcome's text is appended to `text`.
bool Stage(const String& path, const FileContent& content, String& text) {
  String temporary;
  if (!WriteTempContent(content, temporary)) {
    text.AppendFormat(kNoTemporaryFileText, path.Text(), LastErrorText().Text());
    DiscardTemporary(temporary);
    return false;
  }
  String shortTemporary = ShortPath(temporary);
  SetLastError(0);
  // The file on disk stays until the restart replaces it: nothing is lost if registering fails.
  JournalStaged(temporary, path);
  if (MoveAtRestart(shortTemporary, path)) {
    Settings.ProductFlags.Set(kFlagRestartRequired);
    text.AppendFormat(kStagedText, path.Text(), shortTemporary.Text());
    return true;
  }
  text.AppendFormat(kStagingFailedText, path.Text(), shortTemporary.Text(),
                    LastErrorText().Text());
  RemoveFile(temporary, 0);
  return false;
}

}  // namespace

bool WriteFailure(const String& path, const FileContent& content, String& report,
                  bool existedBefore) {
  String text = WriteFailureHead(MessageText(31), path, LastErrorText());
  bool replaceNew = Settings.ProductFlags.Has(kFlagReplaceNewFilesOnRestart);
  bool staged = ShouldStage(existedBefore, replaceNew) && Stage(path, content, text);
  (staged ? InstallLogText : report).Append(text);
  return false;
}
