// archive/file_entry_reader.h: reads one FileEntry of the file-data stream (layout in
// archive/file_entry.h) with its checks; the entry borrows its data bytes from the stream.
#ifndef ARCHIVE_FILE_ENTRY_READER_H
#define ARCHIVE_FILE_ENTRY_READER_H

#include <stdint.h>

#include "archive/file_entry.h"
#include "archive/section_cursor.h"
#include "core/date_time.h"
#include "core/string.h"

// CorruptArchive codes of the file table.
enum FileEntryCode : int32_t {
  kEntryRead = 0,
  kCodeNegativeWriteSize = 5,     // a negative size handed to the file writer
  kCodeEmptyFileName = 70,
  kCodeNegativeFileSize = 71,
  kCodeEntryFileTooLarge = 72,    // a size above 0x40000000
  kCodeFileChecksum = 100,        // the data's checksum differs from the entry's
  kCodeInvalidKind = 110,
  kCodeEntryPastStream = 88       // a field or the data would run past the end of the stream
};

struct FileEntry {
  String FileName;  // may hold a relative subpath
  uint32_t Kind = kInstallFolder;
  uint32_t Flags = 0;
  uint32_t Attributes = kKeepAttributes;
  const uint8_t* Data = nullptr;  // Size bytes inside the stream, which outlives the entry
  int32_t Size = 0;
  uint32_t Checksum = 0;
  FileStamp Stamp = NoStamp();
  String Caption;  // shortcut name, font face or version text, by kind
  String ShortcutIcon;
  String ShortcutArguments;
  String TargetOverride;
  String ShortcutWorkDir;

  bool Has(uint32_t flag) const { return (Flags & flag) != 0; }
  uint32_t ExistenceMode() const { return Flags & kExistenceMode; }
};

// Reads the entry at the cursor, whose data are `size` bytes (its FileSizes entry), and advances
// past it. Returns kEntryRead, or the code of the first failed check in stream order: 70, 71, 72,
// 100, then 110 for an invalid kind once the whole entry is read; 88 as soon as a field would run
// past the end of the stream. The cursor's position is unspecified after a failure.
int32_t ReadFileEntry(SectionCursor& cursor, uint32_t size, FileEntry& entry);

// ReadFileEntry in two halves, for an entry whose data are passed on in pieces: the head (FileName
// to Attributes and the size checks, 70 71 72 or 88; Data stays null) and, after the data, the
// tail (Checksum against `dataChecksum` of the data, 100, then the texts, 88, and the kind, 110).
int32_t ReadFileEntryHead(SectionCursor& cursor, uint32_t size, FileEntry& entry);
int32_t ReadFileEntryTail(SectionCursor& cursor, uint32_t dataChecksum, FileEntry& entry);

#endif
