// archive/settings_stream.h: the reading face of the unpacked settings block: its integers, texts,
// blobs and stamps, read in order from the start. Reads never leave the block.
//
// A fixed-size read that runs past the end delivers zeros for the missing part, and a text at the
// end holds what was left, so a short block reads as zero values and empty texts; only a blob
// whose length runs past the end is refused, so that no damaged length makes a huge allocation.
#ifndef ARCHIVE_SETTINGS_STREAM_H
#define ARCHIVE_SETTINGS_STREAM_H

#include <stddef.h>
#include <stdint.h>

#include "archive/bytereader.h"
#include "core/date_time.h"
#include "core/string.h"

// A list of fields for ReadFields: each a kind and the field's byte offset in its record, ended by
// kFieldsEnd. A table of two bytes a field instead of a call a field.
enum FieldKind : uint16_t { kFieldU8 = 1, kFieldU32, kFieldText, kFieldBlob };
const uint16_t kFieldsEnd = 0;
const size_t kMaxFieldOffset = 0x0FFF;
constexpr uint16_t Field(FieldKind kind, size_t offset) {
  return static_cast<uint16_t>(kind << 12 | offset);
}

class SettingsStream {
 public:
  // Takes over the unpacked block; reading starts at its first byte.
  explicit SettingsStream(String&& block) : reader(static_cast<String&&>(block)) {}

  const String& Block() const { return reader.Buffer(); }
  // Whether every byte has been read.
  bool AtEnd() const { return !reader.HasMore(); }
  int32_t Remaining() const;

  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  // The bytes up to the next zero byte, which is consumed; at the end, what is left.
  void ReadText(String& text);
  // A u32 length n, then n bytes. False when n exceeds the bytes left (`bytes` is then cleared and
  // only the length has been read).
  bool ReadBlob(String& bytes);
  // Six i32: year, month, day, hour, minute, second.
  void ReadStamp(FileStamp& stamp);
  // Reads the `fields` of `record` in their order: a u8, a u32, a text or a blob each.
  // False when a blob runs past the end (ReadBlob), the fields after it unread.
  bool ReadFields(void* record, const uint16_t* fields);
  // Passes over `n` bytes (at most the bytes left).
  void Skip(int32_t n);

 private:
  ByteReader reader;
};

#endif
