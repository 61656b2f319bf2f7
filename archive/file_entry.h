// archive/file_entry.h: the kinds and flag bits of a FileEntry in the file-data stream, shared by
// the builder that writes the file table and the readers of it.
//
// A FileEntry, in stream order (u32 little-endian, texts zero-terminated):
//   FileName text, Kind u32, Flags u32, Attributes u32, the data (its size is the file's FileSizes
//   entry), Checksum u32 of the data, Stamp 24 bytes (six i32: year, month, day, hour, minute,
//   second), Caption text, ShortcutIcon text (only when Flags has kDesktopShortcut or
//   kStartMenuShortcut), ShortcutArguments text, TargetOverride text, ShortcutWorkDir text.
#ifndef ARCHIVE_FILE_ENTRY_H
#define ARCHIVE_FILE_ENTRY_H

#include <stdint.h>

// Destination kinds; 2, 3 and values above 9 are invalid.
enum FileKind : uint32_t {
  kInstallFolder = 0,
  kSharedFolder = 1,
  kFontsFolder = 4,
  kInstallFolderStartup = 5,
  kSystemFolder = 6,
  kSystemComServer = 7,
  kSystemTypeLibrary = 8,
  kInstallFolderVersioned = 9
};
const uint32_t kLastFileKind = 9;

inline bool IsValidFileKind(uint32_t kind) {
  return kind <= kLastFileKind && kind != 2 && kind != 3;
}

// Flags bits; no other bits are read.
const uint32_t kDesktopShortcut = 0x1;
const uint32_t kStartMenuShortcut = 0x2;
const uint32_t kExistenceMode = 0xC;  // two-bit field, values below
const uint32_t kPlaceAlways = 0x0;
const uint32_t kPlaceNever = 0x4;
const uint32_t kPlaceIfExists = 0x8;
const uint32_t kPlaceIfMissing = 0xC;
const uint32_t kPermanent = 0x20;
const uint32_t kInUninstallFolder = 0x40;

// Whether an entry with these flags carries the ShortcutIcon text.
inline bool HasShortcutIcon(uint32_t flags) {
  return (flags & (kDesktopShortcut | kStartMenuShortcut)) != 0;
}

const uint32_t kKeepAttributes = 0xFFFFFFFFu;  // Attributes: leave the file's attributes as written
const int32_t kStampSize = 24;

#endif
