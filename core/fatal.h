// core/fatal.h: the fatal exits through which the core library and the installer end the process.
// Declared here so that every folder may call them; implemented above, with the process.
//
// None of these returns; the process ends with exit code 1 (with the archive's exit-codes option: 2,
// and 1639 for a usage error). Win32 shows the text in a "FATAL ERROR" box, in quiet mode notes it
// for the log instead (process/fatal_win32.cpp); the host writes "FATAL ERROR: <text>" to stderr
// (process/fatal_host.cpp). FatalFormat and InternalError are portable (process/fatal.cpp) and end
// in FatalError. The installer's CorruptArchive reads the message table
// (archive/corrupt_archive_win32.cpp).
#ifndef CORE_FATAL_H
#define CORE_FATAL_H

#include <stdint.h>

#include "core/string.h"

// Shows `text` (null counts as empty) and ends the process.
[[noreturn]] void FatalError(const char* text);

// Formats the arguments into a String and passes it to FatalError.
[[noreturn]] void FatalFormat(const char* format, ...) XARU_PRINTF(1, 2);

// A broken invariant: "Internal Fatal Error\r\nModule: %s\r\nLine: %d".
[[noreturn]] void InternalError(const char* module, int32_t line);

// The usage text (kUsageFormat) with `text` as the reason and the installer's file name.
[[noreturn]] void UsageError(const char* text);

// UsageError without the box: the text goes to the log (process/unshown_messages.h) and the
// process ends with the usage outcome. Win32 only.
[[noreturn]] void UsageErrorWithoutBox(const char* text);

// A damaged archive: message 13 of the message table, or kCorruptArchiveText when that is empty,
// formatted with `code`.
[[noreturn]] void CorruptArchive(int32_t code);
// CorruptArchive, with the damaged file's path on a line of its own after the text.
[[noreturn]] void CorruptArchiveIn(int32_t code, const char* file);

// Host builds only: `hook` (null: none) is called with the final text just before the process ends,
// so the builder can clean up and word its own error.
void SetFatalHook(void (*hook)(const char* text));

// The texts shared by both platforms (process/fatal.cpp). kUsageFormat takes the reason and the
// installer's file name; kCorruptArchiveText takes the error code.
extern const char kUsageFormat[];
extern const char kCorruptArchiveText[];
extern const char kInternalErrorFormat[];

#endif
