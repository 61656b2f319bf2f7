// builder/file_table.h: the file table: one FileEntry per product file (archive/file_entry.h),
// written into the file-data stream, and read back from it for the self-check and `xarbuild
// inspect`.
#ifndef BUILDER_FILE_TABLE_H
#define BUILDER_FILE_TABLE_H

#include <stdint.h>

#include <string>
#include <vector>

#include "archive/file_entry.h"
#include "builder/file_stamp.h"

// One FileEntry without its data.
struct FileRecord {
  std::string name;  // FileName: not empty, may hold a relative subpath ("bin\\app.exe")
  uint32_t kind = kInstallFolder;
  uint32_t flags = 0;
  uint32_t attributes = kKeepAttributes;
  StampFields stamp;
  std::string caption;       // shortcut name, font face or version text, by kind
  std::string shortcutIcon;  // stored only when flags ask for a shortcut
  std::string shortcutArguments;
  std::string targetOverride;
  std::string shortcutWorkDir;

  bool operator==(const FileRecord& other) const;
  bool operator!=(const FileRecord& other) const { return !(*this == other); }
};

// Appends the entry for `record` with its `size` data bytes to `stream`. Throws
// std::invalid_argument when the name is empty, a text holds a zero byte, or the data exceeds
// 0x40000000 bytes.
void AppendFileEntry(std::vector<uint8_t>& stream, const FileRecord& record, const uint8_t* data,
                     size_t size);
// The same in two steps around data appended in between, straight from a file: the fields before
// the data, then those after the `size` data bytes that end `stream` (their checksum first).
void AppendEntryHead(std::vector<uint8_t>& stream, const FileRecord& record);
void AppendEntryTail(std::vector<uint8_t>& stream, const FileRecord& record, size_t size);

// An entry as read back: the record and where its data lie in the stream.
struct FileEntryView {
  FileRecord record;
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t storedChecksum = 0;  // the entry's Checksum field (it matches the data once read)
};

// Reads `sizes.size()` entries from the (unpacked) stream with the stub's entry reader, entry i
// having sizes[i] data bytes. Returns an empty text on success, or the first entry's fault with
// the installer's CorruptArchive code ("file entry 2: CorruptArchive 100: ..."), or the count of
// bytes left over after the last entry; the entries read before the fault are in `entries`.
std::string ReadFileTable(const uint8_t* stream, int32_t length, const std::vector<uint32_t>& sizes,
                          std::vector<FileEntryView>& entries);

#endif
