// archive/bytereader.cpp: the byte stream's reads and writes at one shared position.
#include "archive/bytereader.h"

#include <string.h>

// Moves bytes between callers and the owned buffer, with one position for both directions, so a
// read after a write continues where the write ended. Fill goes through Write, and Write and
// CopyWithin go through Reserve, the one place that grows the buffer. Growth can move the bytes,
// so an address from an earlier Reserve must not be used after the next one.
bool ByteReader::Read(void* destination, int32_t n) {
  if (n <= 0) return n == 0;
  if (destination == nullptr) return false;
  int32_t length = buffer.Length();
  // Callers can resize the String through Buffer(), so the position may lie past its end;
  // available is then 0 and the failed read puts the position back at the end.
  int32_t available = position >= 0 && position < length ? length - position : 0;
  if (n <= available) {
    memcpy(destination, buffer.Data() + position, static_cast<size_t>(n));
    position += n;
    return true;
  }
  if (available > 0) memcpy(destination, buffer.Data() + position, static_cast<size_t>(available));
  memset(static_cast<uint8_t*>(destination) + available, 0, static_cast<size_t>(n - available));
  position = length;
  return false;
}

bool ByteReader::HasMore() const { return position >= 0 && position < buffer.Length(); }

uint8_t* ByteReader::Reserve(int32_t n) {
  if (n < 0 || position < 0) return nullptr;
  int32_t start = position;
  // Added in 64 bits, since a large position plus a large n would overflow int32_t.
  int64_t end = static_cast<int64_t>(position) + n;
  // A length past the largest String ends the process in Resize ("String overflow").
  if (end > buffer.Length()) buffer.Resize(end > String::kAll ? String::kAll : static_cast<int32_t>(end));
  position = static_cast<int32_t>(end);
  return reinterpret_cast<uint8_t*>(buffer.Data()) + start;
}

bool ByteReader::Write(const void* source, int32_t n) {
  if (n <= 0) return n == 0;
  if (source == nullptr) return false;
  // The source may lie in this buffer, which Reserve can move.
  const char* data = buffer.Data();
  if (data != nullptr && source >= data && source < data + buffer.Length()) {
    int32_t from = static_cast<int32_t>(static_cast<const char*>(source) - data);
    memmove(Reserve(n), buffer.Data() + from, static_cast<size_t>(n));
    return true;
  }
  memcpy(Reserve(n), source, static_cast<size_t>(n));
  return true;
}

bool ByteReader::CopyWithin(int32_t from, int32_t n) {
  // The source must end at or before the position: from 10 with n 5 at position 12 is refused, as
  // 15 > 12. The two ranges therefore cannot overlap, which memcpy requires.
  if (from < 0 || n <= 0 || static_cast<int64_t>(from) + n > position || position < 0 ||
      position > buffer.Length()) {
    return false;
  }
  uint8_t* target = Reserve(n);
  // Data() is asked again here because Reserve may have moved the buffer.
  memcpy(target, buffer.Data() + from, static_cast<size_t>(n));
  return true;
}

bool ByteReader::Fill(uint8_t byte, int32_t n) {
  if (n <= 0) return false;
  uint8_t piece[kFillPiece];
  memset(piece, byte, sizeof piece);
  // For n = 2500 the pieces are 1024, 1024 and 452 bytes.
  for (int32_t remaining = n; remaining > 0; remaining -= kFillPiece) {
    if (!Write(piece, remaining < kFillPiece ? remaining : kFillPiece)) return false;
  }
  return true;
}
