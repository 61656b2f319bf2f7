// install/extracted_file.h: writing one extracted file to its destination, with its stamp and
// attributes. An existing destination is replaced only by a complete (and, with ProductFlags bit
// 18, compared) new file, so a failed write never leaves it truncated, unless no file can be
// created beside it: then it is written in place.
#ifndef INSTALL_EXTRACTED_FILE_H
#define INSTALL_EXTRACTED_FILE_H

#include <stdint.h>

#include "core/date_time.h"
#include "core/string.h"
#include "install/file_content.h"

const int32_t kWriteAttempts = 3;
const uint32_t kAttributeResetMask = 0x7;    // read-only, hidden, system: cleared with bit 19
const uint32_t kExtractedAttributeMask = 0x1127;  // read-only, hidden, system, archive, temporary,
                                                  // offline

// Writes the content (install/file_content.h) to `path` in up to three attempts. A new file is written in place
// (and removed again when an attempt fails); an existing one through a temporary file beside it
// that is moved over it when complete (MoveFileOver, which keeps the old file's attributes), or in
// place where no temporary file can be created there. After the first failed attempt, bit 19 clears the protection
// attributes. The stamp is applied when it has a date and a time, then `attributes` (unless
// kKeepAttributes) under the mask 0x1127. Returns true when the file was written; otherwise the
// failure is in `report` or staged for the next restart (WriteFailure, install/write_failure.h) and
// the result is false. A negative size ends the process with CorruptArchive(5). Win32 only.
bool WriteExtractedFile(const String& path, const FileContent& content, const FileStamp& stamp,
                        String& report, uint32_t attributes, bool existedBefore);

#endif
