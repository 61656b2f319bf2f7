// core/file_attributes_win32.cpp: the attribute operations on GetFileAttributesA and
// SetFileAttributesA.
#include "core/file_attributes.h"

#include <windows.h>

// Reads and writes attribute bits, with -1 for unreadable ones. SetReadOnly and ClearAttributes
// only choose a value and mask for SetAttributeBits, which does the merging.
int32_t GetAttributes(const String& path) {
  if (path.IsEmpty()) return -1;
  // The system's failure value has all 32 bits set, which becomes -1 here.
  return static_cast<int32_t>(GetFileAttributesA(path.Text()));
}

bool IsReadOnly(const String& path) {
  int32_t attributes = GetAttributes(path);
  // Since -1 has every bit set, an unreadable path would pass for read-only without the first
  // test.
  return attributes != -1 && (attributes & kAttributeReadOnly) != 0;
}

bool SetAttributes(const String& path, uint32_t bits) {
  if (path.IsBlank()) return false;
  return SetFileAttributesA(path.Text(), bits) != 0;
}

bool SetAttributeBits(const String& path, uint32_t value, uint32_t mask) {
  if (path.IsBlank()) return false;
  int32_t old = GetAttributes(path);
  if (old == -1) return false;
  uint32_t oldBits = static_cast<uint32_t>(old);
  // With old bits 0x21, value 0 and mask 0x1 the result is 0x20.
  uint32_t newBits = (value & mask) | (oldBits & ~mask);
  return newBits == oldBits || SetAttributes(path, newBits);
}

bool SetReadOnly(const String& path, bool on) {
  return SetAttributeBits(path, on ? kAttributeReadOnly : 0, kAttributeReadOnly);
}

bool ClearAttributes(const String& path, uint32_t mask) { return SetAttributeBits(path, 0, mask); }
