// install/file_content.h: the bytes a file is written from: in memory (the stream, the
// uninstaller's image) or in a spool file, for a file larger than the unpacking ring holds
// (install/entry_spool.h). The writer reads a spool in pieces, never whole.
#ifndef INSTALL_FILE_CONTENT_H
#define INSTALL_FILE_CONTENT_H

#include <stdint.h>

#include "core/disk_file.h"
#include "core/string.h"

struct FileContent {
  const void* data = nullptr;     // the bytes in memory, unless `spool` is set
  const String* spool = nullptr;  // the file that holds the bytes
  int32_t size = 0;
};

inline FileContent BytesContent(const void* data, int32_t size) {
  FileContent content;
  content.data = data;
  content.size = size;
  return content;
}

// Writes all of the content into `file`, just opened for writing. Win32 only.
bool WriteContent(DiskFile& file, const FileContent& content);
// Whether the file at `path` holds exactly the content. Win32 only.
bool SameContent(const String& path, const FileContent& content);
// Writes the content to a new temporary file, whose name goes to `temporary` (even on failure,
// when one was made). Win32 only.
bool WriteTempContent(const FileContent& content, String& temporary);

#endif
