// archive/file_entry_reader.cpp: the fields of one FileEntry in stream order, each bounded by the
// stream.
#include "archive/file_entry_reader.h"

#include "archive/format.h"
#include "core/checksum.h"

namespace {

// Decodes one file-table record from a cursor over the stream and reports the first failed check
// as a code. ReadFileEntry runs the helpers in stored order: name, three words, data with its
// checksum, then stamp and texts. They share the one cursor, which each read moves forward, so the
// calls cannot be reordered.
bool ReadText(SectionCursor& cursor, String& text) {
  const char* start = nullptr;
  if (!cursor.TryReadText(start)) return false;
  text = start;
  return true;
}

bool ReadStamp(SectionCursor& cursor, FileStamp& stamp) {
  int32_t* fields[] = {&stamp.year, &stamp.month, &stamp.day,
                       &stamp.hour, &stamp.minute, &stamp.second};
  // Six words of 4 bytes make up the 24 bytes tested here, so the reads below cannot run short and
  // their results need no test.
  if (cursor.Remaining() < kStampSize) return false;
  for (int32_t* field : fields) {
    uint32_t value = 0;
    cursor.TryReadU32(value);
    *field = static_cast<int32_t>(value);
  }
  return true;
}

bool ReadWords(SectionCursor& cursor, FileEntry& entry) {
  return cursor.TryReadU32(entry.Kind) && cursor.TryReadU32(entry.Flags) &&
         cursor.TryReadU32(entry.Attributes);
}

bool ReadTail(SectionCursor& cursor, FileEntry& entry) {
  if (!ReadStamp(cursor, entry.Stamp) || !ReadText(cursor, entry.Caption)) return false;
  // A reused entry would otherwise keep its previous icon text when neither shortcut flag is set.
  entry.ShortcutIcon.Clear();
  if (HasShortcutIcon(entry.Flags) && !ReadText(cursor, entry.ShortcutIcon)) return false;
  return ReadText(cursor, entry.ShortcutArguments) && ReadText(cursor, entry.TargetOverride) &&
         ReadText(cursor, entry.ShortcutWorkDir);
}

}  // namespace

int32_t ReadFileEntryHead(SectionCursor& cursor, uint32_t size, FileEntry& entry) {
  if (!ReadText(cursor, entry.FileName)) return kCodeEntryPastStream;
  if (entry.FileName.IsEmpty()) return kCodeEmptyFileName;
  if (!ReadWords(cursor, entry)) return kCodeEntryPastStream;
  if (static_cast<int32_t>(size) < 0) return kCodeNegativeFileSize;
  if (size > kMaxFileSize) return kCodeEntryFileTooLarge;
  entry.Size = static_cast<int32_t>(size);
  return kEntryRead;
}

int32_t ReadFileEntryTail(SectionCursor& cursor, uint32_t dataChecksum, FileEntry& entry) {
  if (!cursor.TryReadU32(entry.Checksum)) return kCodeEntryPastStream;
  if (entry.Checksum != dataChecksum) return kCodeFileChecksum;
  if (!ReadTail(cursor, entry)) return kCodeEntryPastStream;
  return IsValidFileKind(entry.Kind) ? kEntryRead : kCodeInvalidKind;
}

int32_t ReadFileEntry(SectionCursor& cursor, uint32_t size, FileEntry& entry) {
  int32_t result = ReadFileEntryHead(cursor, size, entry);
  if (result != kEntryRead) return result;
  if (!cursor.TrySkip(entry.Size, entry.Data)) return kCodeEntryPastStream;
  return ReadFileEntryTail(cursor, Checksum(entry.Data, entry.Size), entry);
}
