// fuzz/file_table_fuzz.cpp: the file loop's reader on any stream: one byte of file count, that
// many little-endian FileSizes words, then the stream; every entry read is also given its
// destination.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "archive/file_entry_reader.h"
#include "archive/section_cursor.h"
#include "install/file_destination.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  int32_t count = data[0];
  size_t header = 1 + 4 * static_cast<size_t>(count);
  if (size < header) return 0;
  DestinationFolders folders;
  folders.installDir = "C:\\Program Files\\Acme";
  folders.sharedPath = "C:\\Shared";
  folders.uninstallDir = "C:\\Program Files\\Acme\\uninst";
  SectionCursor cursor;
  cursor.Reset(data + header, static_cast<int32_t>(size - header));
  for (int32_t i = 0; i < count; ++i) {
    uint32_t fileSize;
    memcpy(&fileSize, data + 1 + 4 * i, 4);
    FileEntry entry;
    if (ReadFileEntry(cursor, fileSize, entry) != kEntryRead) return 0;
    ApplyNewFileName(entry);
    Destination destination;
    (void)DestinationIn(entry, folders, destination);
  }
  return 0;
}
