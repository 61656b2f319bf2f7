// archive/payload.cpp: the walk over the program file's PE headers to the ".xaru" entry.
#include "archive/payload.h"

#include <string.h>

#include "archive/format.h"
#include "archive/program_file.h"
#include "core/little_endian.h"
#include "core/string.h"

// Finds the payload in the program file and sizes it for the loaded image. FindPayloadSection
// walks header bytes already in memory, LocatePayloadInFile feeds it the head of the open file and
// then seeks to the raw data, and MappedPayloadLength works from the sizes the walk stored. The
// program file must therefore be opened first, and the location filled before its mapped length is
// asked for.
PayloadLocation OwnPayload;

const char kNoArchiveText[] =
    "This program performs installations and uninstallations.\r\nThere is no installation archive present.\r\n"
    "No Uninstallation parameters were specified.\r\n\r\nYou should not delete this program or execute it directly.";

namespace {

// Reads a u16 at `offset` of the head; false when it does not lie inside.
bool HalfAt(const uint8_t* head, int32_t headLength, int64_t offset, int32_t& value) {
  if (offset < 0 || offset + 2 > headLength) return false;
  value = LoadU16(head + offset);
  return true;
}

// The name field terminated at 8 characters, compared byte-exactly.
bool IsPayloadName(const uint8_t* entry) {
  // A PE section name that fills all eight bytes has no terminating zero, so it is copied into
  // nine bytes before strcmp.
  char name[9];
  memcpy(name, entry, 8);
  name[8] = 0;
  return strcmp(name, kPayloadSectionName) == 0;
}

}  // namespace

int32_t FindPayloadSection(const uint8_t* head, int32_t headLength, PayloadLocation& location) {
  if (head == nullptr) headLength = 0;
  // Set before the first check, so a failed walk does not leave an index from an earlier one.
  location.payloadIndex = kNoPayloadSection;
  int32_t value = 0;
  if (!HalfAt(head, headLength, kPeOffsetField, value) || value < kMinPeOffset || value > kMaxPeOffset) {
    return kCodeBadPeOffset;
  }
  location.headerOffset = value;
  if (!HalfAt(head, headLength, value + kPeSectionCount, value) || value < kMinSectionCount ||
      value > kMaxSectionCount) {
    return kCodeBadSectionCount;
  }
  location.sectionCount = value;
  if (!HalfAt(head, headLength, location.headerOffset + kPeOptionalHeaderSize, value)) return kCodeSectionTableUnreadable;
  int32_t table = location.headerOffset + kPeOptionalHeader + value;
  for (int32_t i = 0; i < location.sectionCount; ++i) {
    int32_t entry = table + kSectionEntrySize * i;
    // Eight bytes are enough to compare a name; the whole entry has to lie inside the head only
    // once the name matches.
    if (entry + 8 > headLength) return kCodeSectionTableUnreadable;
    if (!IsPayloadName(head + entry)) continue;
    if (entry + kSectionEntrySize > headLength) return kCodeSectionTableUnreadable;
    location.payloadIndex = i;
    location.payloadEntryOffset = entry;
    location.payloadVirtualSize = LoadU32(head + entry + kEntryVirtualSize);
    location.payloadRva = LoadU32(head + entry + kEntryVirtualAddress);
    location.payloadRawSize = LoadU32(head + entry + kEntryRawSize);
    location.payloadFileOffset = LoadU32(head + entry + kEntryRawPointer);
    return location.payloadFileOffset == 0 ? kCodePayloadPointerZero : 0;
  }
  return kNoPayloadSection;
}

int32_t LocatePayloadInFile(PayloadLocation& location) {
  location.ownFileSize = ProgramFileSize();
  int32_t headLength = location.ownFileSize < kPeHeadLength ? static_cast<int32_t>(location.ownFileSize) : kPeHeadLength;
  String head;
  head.Resize(headLength);
  // A failed read is walked as an empty head and so ends in kCodeBadPeOffset.
  if (headLength > 0 && !ReadProgramFile(0, head.Data(), headLength)) headLength = 0;
  int32_t result = FindPayloadSection(reinterpret_cast<const uint8_t*>(head.Data()), headLength, location);
  if (result != 0) return result;
  return SeekProgramFile(location.payloadFileOffset) ? 0 : kCodePayloadSeekFailed;
}

int32_t MappedPayloadLength(const PayloadLocation& location, uint32_t sizeOfImage) {
  uint32_t length = location.payloadRawSize;
  // Raw size 0x600 with virtual size 0x5A4 gives 0x5A4; a virtual size of 0 leaves 0x600.
  if (location.payloadVirtualSize != 0 && location.payloadVirtualSize < length) length = location.payloadVirtualSize;
  // The first test keeps the subtraction from wrapping. In an image of 0x5000 bytes with
  // payloadRva 0x4000, a length of 0x1000 just fits.
  if (location.payloadRva > sizeOfImage || length > sizeOfImage - location.payloadRva || length > 0x7FFFFFFFu) {
    return -1;
  }
  return static_cast<int32_t>(length);
}
