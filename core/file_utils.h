// core/file_utils.h: whole-file operations, each opening and closing its own DiskFile.
//
// The system's last error keeps the reason of a failure.
#ifndef CORE_FILE_UTILS_H
#define CORE_FILE_UTILS_H

#include <stdint.h>

#include "core/file_error.h"
#include "core/string.h"

// The whole file into `out` (opened with DiskFile::kReadExisting). Returns kFileOpened, the open
// failure (kFileInvalidName for an empty name), or kFileReadFailed when the content could not be
// read; `out` is cleared for an empty file and on every failure.
FileError ReadFileToString(const String& name, String& out);
// Creates or replaces `name` with `n` bytes (String::kAll measures a text); null or empty content
// makes an empty file. False for an empty name or when opening or writing fails.
bool WriteFileFromBytes(const String& name, const void* bytes, int32_t n);
bool WriteFileFromBytes(const String& name, const String& content);
// Writes `n` bytes into a new uniquely named file in the temporary directory and hands its path
// back in `nameOut` (also when the write fails, so the caller can delete it; empty when no file was
// made). The file is the caller's to delete.
bool WriteTempFile(const void* bytes, int32_t n, String& nameOut);
// Whether the file opens for reading, holds exactly `n` bytes and they equal `bytes` (compared in
// pieces of kCompareChunk bytes).
const int32_t kCompareChunk = 4096;
bool SameContents(const String& name, const void* bytes, int32_t n);
// Whether a file `name` exists, also when another program holds it.
bool FileExists(const String& name);

// Flags of AppendTextToFile.
const int32_t kAppendLineBreakFirst = 1;  // EnsureFinalLineBreak before writing
const int32_t kAppendNoRetry = 2;         // a failed write fails at once
const int32_t kAppendExistingOnly = 4;    // do not create the file
const int32_t kAppendAttempts = 10;
// Appends `text` (null writes nothing) at the end of `name`, creating it unless
// kAppendExistingOnly. A failure to open fails at once; a failed write is retried after 100 ms, up
// to kAppendAttempts in all, unless kAppendNoRetry. False for an empty name.
bool AppendTextToFile(const String& name, const char* text, int32_t flags);

#endif
