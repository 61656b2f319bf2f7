// archive/section_cursor.h: the read position in the payload section (header, settings block) and
// later in the file-data stream, bounded by the range it was given.
//
// The process-wide PayloadCursor starts at SectionStart (LocatePayload). Every read stays inside the
// range: a read that would leave it fails without moving, and FaultCode() names the CorruptArchive
// code for that kind of read (archive/format.h, codes 80-82). The plain reads (ReadU32,
// ReadText, ReadBytes, Skip) end the process with that code instead of failing.
#ifndef ARCHIVE_SECTION_CURSOR_H
#define ARCHIVE_SECTION_CURSOR_H

#include <stdint.h>

#include "core/string.h"

class SectionCursor {
 public:
  constexpr SectionCursor() : begin(nullptr), position(nullptr), end(nullptr), faultCode(0) {}

  // Reads `length` bytes at `start` (borrowed: the mapped section or a stream buffer, kept alive by
  // its owner). A null start or a negative length gives an empty range.
  void Reset(const uint8_t* start, int32_t length);

  const uint8_t* Position() const { return position; }
  // Bytes read since the start of the range, and bytes left after the position.
  int32_t Offset() const { return static_cast<int32_t>(position - begin); }
  int32_t Remaining() const { return static_cast<int32_t>(end - position); }
  // The code of the last failed read (0 when none failed).
  int32_t FaultCode() const { return faultCode; }

  // The next 4 bytes as a little-endian value; false (code 80) when fewer remain.
  bool TryReadU32(uint32_t& value);
  // The zero-terminated text at the position, advancing past its zero; false (code 81) when no zero
  // byte comes before the end of the range.
  bool TryReadText(const char*& text);
  // Copies the next `n` bytes into `destination` (n <= 0 clears it); false (code 82) when fewer remain.
  bool TryReadBytes(String& destination, int32_t n);
  // Passes over the next `n` bytes, setting `start` to them; false (code 82) when n < 0 or fewer remain.
  bool TrySkip(int32_t n, const uint8_t*& start);

  // As the Try forms, ending the process with CorruptArchive(FaultCode()) when the read fails.
  uint32_t ReadU32();
  const char* ReadText();
  void ReadBytes(String& destination, int32_t n);
  const uint8_t* Skip(int32_t n);

 private:
  bool Fail(int32_t code);

  const uint8_t* begin;
  const uint8_t* position;
  const uint8_t* end;
  int32_t faultCode;
};

// The cursor over the installer's own payload section.
extern SectionCursor PayloadCursor;

#endif
