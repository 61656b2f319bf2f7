// archive/section_cursor.cpp: bounded reads from the payload section and the file-data stream.
#include "archive/section_cursor.h"

#include <string.h>

#include "archive/format.h"
#include "core/fatal.h"
#include "core/little_endian.h"

// Walks a byte range from position towards end, checking what remains before each read. The Try
// methods report a failure by storing a code in faultCode and returning false with the position
// unmoved; ReadU32, ReadText, ReadBytes and Skip call them and hand that code to CorruptArchive.
SectionCursor PayloadCursor;

void SectionCursor::Reset(const uint8_t* start, int32_t length) {
  // A null start or negative length becomes an empty range, in which a read of one or more bytes
  // fails.
  if (start == nullptr || length < 0) length = 0;
  begin = start;
  position = start;
  end = start + length;
  faultCode = 0;
}

bool SectionCursor::Fail(int32_t code) {
  faultCode = code;
  return false;
}

bool SectionCursor::TryReadU32(uint32_t& value) {
  if (Remaining() < 4) return Fail(kCodeWordPastSection);
  value = LoadU32(position);
  position += 4;
  return true;
}

bool SectionCursor::TryReadText(const char*& text) {
  const void* zero = Remaining() > 0 ? memchr(position, 0, static_cast<size_t>(Remaining())) : nullptr;
  if (zero == nullptr) return Fail(kCodeTextPastSection);
  // The text is not copied: the pointer leads into the section and is valid only as long as those
  // bytes are.
  text = reinterpret_cast<const char*>(position);
  position = static_cast<const uint8_t*>(zero) + 1;
  return true;
}

bool SectionCursor::TryReadBytes(String& destination, int32_t n) {
  if (n > Remaining()) return Fail(kCodeBytesPastSection);
  // A count of zero or less gives an empty string and leaves the position alone, unlike TrySkip,
  // which refuses a negative count because it would move backwards.
  if (n <= 0) {
    destination.Clear();
    return true;
  }
  destination.Assign(position, n);
  position += n;
  return true;
}

bool SectionCursor::TrySkip(int32_t n, const uint8_t*& start) {
  if (n < 0 || n > Remaining()) return Fail(kCodeBytesPastSection);
  start = position;
  position += n;
  return true;
}

uint32_t SectionCursor::ReadU32() {
  uint32_t value = 0;
  if (!TryReadU32(value)) CorruptArchive(faultCode);
  return value;
}

const char* SectionCursor::ReadText() {
  const char* text = nullptr;
  if (!TryReadText(text)) CorruptArchive(faultCode);
  return text;
}

void SectionCursor::ReadBytes(String& destination, int32_t n) {
  if (!TryReadBytes(destination, n)) CorruptArchive(faultCode);
}

const uint8_t* SectionCursor::Skip(int32_t n) {
  const uint8_t* start = nullptr;
  if (!TrySkip(n, start)) CorruptArchive(faultCode);
  return start;
}
