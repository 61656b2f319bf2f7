// archive/settings_stream.cpp: the settings block's field reads over its ByteReader.
#include "archive/settings_stream.h"

#include <string.h>

#include "core/little_endian.h"

// Turns the unpacked settings block into typed values by moving one ByteReader position forward,
// so calls must come in the order in which the fields lie in the block. The text, blob and skip
// reads measure themselves against Remaining first; the fixed-size ones lean on the reader's own
// handling of the end. ReadFields drives the others from a table.
int32_t SettingsStream::Remaining() const { return reader.Buffer().Length() - reader.Position(); }

uint8_t SettingsStream::ReadU8() {
  uint8_t value = 0;
  reader.Read(&value, 1);
  return value;
}

uint16_t SettingsStream::ReadU16() {
  uint8_t bytes[2];
  reader.Read(bytes, 2);
  return LoadU16(bytes);
}

uint32_t SettingsStream::ReadU32() {
  uint8_t bytes[4];
  reader.Read(bytes, 4);
  return LoadU32(bytes);
}

void SettingsStream::ReadText(String& text) {
  int32_t left = Remaining();
  const void* zero = nullptr;
  if (left > 0)
    zero = memchr(reader.Buffer().Data() + reader.Position(), 0, static_cast<size_t>(left));
  // With "ab", a zero and "c" left, length is 2 and ReadU8 below eats the zero; with only "ab"
  // left, length is also 2 and there is no zero to eat.
  int32_t length = zero ? static_cast<int32_t>(static_cast<const char*>(zero) -
                                               (reader.Buffer().Data() + reader.Position()))
                        : left;
  text.Clear();
  if (length > 0) reader.Read(text.Resize(length), length);
  if (zero) ReadU8();
}

bool SettingsStream::ReadBlob(String& bytes) {
  uint32_t length = ReadU32();
  bytes.Clear();
  // Compared unsigned and before the cast: 0xFFFFFFFF would become -1 and pass a signed test.
  if (length > static_cast<uint32_t>(Remaining())) return false;
  int32_t n = static_cast<int32_t>(length);
  if (n > 0) reader.Read(bytes.Resize(n), n);
  return true;
}

void SettingsStream::ReadStamp(FileStamp& stamp) {
  stamp.year = ReadI32();
  stamp.month = ReadI32();
  stamp.day = ReadI32();
  stamp.hour = ReadI32();
  stamp.minute = ReadI32();
  stamp.second = ReadI32();
}

bool SettingsStream::ReadFields(void* record, const uint16_t* fields) {
  for (; *fields != kFieldsEnd; ++fields) {
    // The low twelve bits are the offset, the top four the kind: 0x3010 is a text at offset 16.
    char* field = static_cast<char*>(record) + (*fields & kMaxFieldOffset);
    switch (*fields >> 12) {
      case kFieldU8: *reinterpret_cast<uint8_t*>(field) = ReadU8(); break;
      case kFieldText: ReadText(*reinterpret_cast<String*>(field)); break;
      case kFieldBlob:
        if (!ReadBlob(*reinterpret_cast<String*>(field))) return false;
        break;
      // kFieldU32 lands here.
      default: *reinterpret_cast<uint32_t*>(field) = ReadU32(); break;
    }
  }
  return true;
}

void SettingsStream::Skip(int32_t n) {
  // The reader reads only into memory; pass over the bytes in pieces.
  uint8_t scratch[256];
  // After this cut, 600 bytes go as 256, 256 and 88; a negative count reads nothing.
  if (n > Remaining()) n = Remaining();
  while (n > 0) {
    int32_t piece =
        n < static_cast<int32_t>(sizeof scratch) ? n : static_cast<int32_t>(sizeof scratch);
    reader.Read(scratch, piece);
    n -= piece;
  }
}
