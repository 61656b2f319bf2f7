// install/write_failure.cpp: the texts of a file that could not be written.
#include "install/write_failure.h"

// Holds the texts for a file that could not be written and the rule that chooses between staging
// and reporting it. Each format takes the destination path first, then the temporary file if it
// names one, then the reason.
const char kNoTemporaryFileText[] =
    "Failed to register '%s' for replacement because no temporary file could be created.\r\n"
    "%s\r\n";
const char kStagedText[] =
    "\"%s\" has been successfully registered for replacement.\r\nTemporary file is \"%s\"\r\n"
    "Reboot will be required.\r\n\r\n";
const char kStagingFailedText[] =
    "Failed to register '%s' for replacement with temporary file '%s'\r\n%s\r\n";

String WriteFailureHead(const String& message, const String& path, const String& reason) {
  String text = "\r\n";
  text.Append(message);
  text.Append(' ');
  text.Append(path);
  text.Append("\r\n");
  // Without a reason the text ends after the path, with no blank line in its place.
  if (reason.IsEmpty()) return text;
  text.Append(reason);
  text.Append("\r\n");
  return text;
}

bool ShouldStage(bool existedBefore, bool replaceNewFilesOnRestart) {
  return existedBefore || replaceNewFilesOnRestart;
}
