// install/write_failure.h: a file that could not be written: reported, or, when it replaces a file
// that was there (or ProductFlags bit 11 asks for it), staged in a temporary file that replaces the
// destination at the next restart.
#ifndef INSTALL_WRITE_FAILURE_H
#define INSTALL_WRITE_FAILURE_H

#include <stdint.h>

#include "core/string.h"
#include "install/file_content.h"

extern const char kNoTemporaryFileText[];  // "Failed to register '%s' for replacement because ..."
extern const char kStagedText[];           // "\"%s\" has been successfully registered ..."
extern const char kStagingFailedText[];    // "Failed to register '%s' for replacement with ..."

// The opening of the failure text: an empty line, `message` (message 31), a space, the path and a
// line end, then `reason` and a line end when the reason is not empty.
String WriteFailureHead(const String& message, const String& path, const String& reason);

// Whether a failed file is staged for the next restart.
bool ShouldStage(bool existedBefore, bool replaceNewFilesOnRestart);

// Stages or reports `path` after the writer's attempts failed (the last error still holds the
// reason): a staged file sets ProductFlags bit 14 and its text goes to InstallLogText, any other
// outcome's text to `report`. Always returns false: the file is not installed in this run. Win32
// only.
bool WriteFailure(const String& path, const FileContent& content, String& report,
                  bool existedBefore);

#endif
