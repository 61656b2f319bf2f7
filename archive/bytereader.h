// archive/bytereader.h: an in-memory byte stream over a String it owns, with a reading face (the
// unpacked settings) and a writing face (the unpacker's operations), both at one position.
#ifndef ARCHIVE_BYTEREADER_H
#define ARCHIVE_BYTEREADER_H

#include <stdint.h>

#include "core/string.h"

class ByteReader {
 public:
  ByteReader() : position(0) {}
  // Takes over `content`; the position starts at 0.
  explicit ByteReader(String&& content) : buffer(static_cast<String&&>(content)), position(0) {}

  String& Buffer() { return buffer; }
  const String& Buffer() const { return buffer; }
  int32_t Position() const { return position; }

  // Copies the next `n` bytes and advances; true when they were all there. When fewer remain it
  // copies those, zero-fills the rest of `destination`, moves to the end and returns false.
  // `n` <= 0 reads nothing and returns whether `n` is 0; a null destination returns false.
  bool Read(void* destination, int32_t n);
  // Whether the position lies inside the buffer (0 <= position < length).
  bool HasMore() const;

  // Reserves `n` bytes and copies `source` there. `n` <= 0 writes nothing and returns whether `n`
  // is 0; a null source returns false.
  bool Write(const void* source, int32_t n);
  // Advances by `n`, growing the buffer when it is shorter than the new position (String's growth
  // policy); returns the address of the `n` bytes at the old position. Null for `n` < 0.
  uint8_t* Reserve(int32_t n);
  // Copies the `n` bytes at `from` to the position and advances. False unless from >= 0, n > 0,
  // from + n <= position and the position lies within the buffer.
  bool CopyWithin(int32_t from, int32_t n);
  // Writes `n` copies of `byte` in pieces of at most 1024 bytes; false when `n` <= 0 or a piece fails.
  bool Fill(uint8_t byte, int32_t n);

 private:
  static const int32_t kFillPiece = 1024;

  String buffer;
  int32_t position;
};

#endif
