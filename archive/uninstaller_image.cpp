// archive/uninstaller_image.cpp: cuts the payload section out of a copy of the program file.
#include "archive/uninstaller_image.h"

#include <string.h>

#include "archive/archive_header.h"
#include "archive/format.h"
#include "archive/program_file.h"
#include "archive/signature_fields.h"
#include "core/checksum.h"
#include "core/fatal.h"
#include "core/little_endian.h"

// Builds the uninstaller in memory from the program's own file. AssembleUninstallerImage reads the
// bytes before the payload, checks their sum, zeroes the signature fields and has
// RemovePayloadSection close the gap in the section table. BuildUninstallerImage runs this on
// UninstallerImage and applies the patch last, since the stub checksum is compared with unpatched
// bytes.
String UninstallerImage;

namespace {

void SubtractFromWord(char* bytes, int64_t offset, uint32_t amount) {
  StoreU32(bytes + offset, LoadU32(bytes + offset) - amount);
}

// The entries from the payload's on, and the two slots after the table that move into it.
int64_t SectionTableEnd(const PayloadLocation& location) {
  return static_cast<int64_t>(location.payloadEntryOffset) +
         static_cast<int64_t>(kSectionEntrySize) * (location.sectionCount - location.payloadIndex + 2);
}

}  // namespace

int32_t RemovePayloadSection(String& image, const PayloadLocation& location) {
  int64_t headerOffset = location.headerOffset;
  // All tests come before the first store, so a refused image keeps its bytes.
  if (location.payloadIndex < 0 || location.payloadIndex >= location.sectionCount ||
      headerOffset + kPeSizeOfImage + 4 > image.Length() || SectionTableEnd(location) > image.Length()) {
    return kCodeSectionTableOutsideStub;
  }
  char* bytes = image.Data();
  StoreU16(bytes + headerOffset + kPeSectionCount, static_cast<uint16_t>(location.sectionCount - 1));
  SubtractFromWord(bytes, headerOffset + kPeSizeOfInitializedData, location.payloadRawSize);
  SubtractFromWord(bytes, headerOffset + kPeSizeOfImage, location.payloadRawSize);
  char* entry = bytes + location.payloadEntryOffset;
  // With 5 sections and payloadIndex 3, i runs from 3 to 5. Entry 4 moves into slot 3 and its raw
  // pointer is reduced; slots 4 and 5 then take the two slots after the table unadjusted, as those
  // are not section entries.
  for (int32_t i = location.payloadIndex; i <= location.sectionCount; ++i, entry += kSectionEntrySize) {
    memcpy(entry, entry + kSectionEntrySize, kSectionEntrySize);
    if (i < location.sectionCount - 1) SubtractFromWord(entry, kEntryRawPointer, location.payloadRawSize);
  }
  return 0;
}

void ApplyUninstallerPatch(String& image, int32_t offset, const String& patch) {
  // The sum is taken in 64 bits so that a large offset cannot wrap past the test. An offset of 0
  // or less means no patch.
  if (offset <= 0 || static_cast<int64_t>(offset) + patch.Length() > image.Length()) return;
  image.WriteBytes(offset, patch.Data(), patch.Length());
}

int32_t AssembleUninstallerImage(const PayloadLocation& location, uint32_t stubChecksum, bool checkStub,
                                 String& image) {
  int64_t before = location.payloadFileOffset;
  // Both limits are tested before the length is narrowed to 32 bits.
  if (before > location.ownFileSize || before > String::kMaxBuffer) return kCodeStubUnreadable;
  // From here on the caller's image is overwritten, even when a code is returned later.
  image.Resize(static_cast<int32_t>(before));
  if (!ReadProgramFile(0, image.Data(), static_cast<int32_t>(before))) return kCodeStubUnreadable;
  // The sum as read serves installers whose stub carries a checksum of its own; the sum with the
  // signature fields cleared serves a signed installer.
  bool sumAsRead = checkStub && Checksum(image.Data(), image.Length()) == stubChecksum;
  // Clearing has to follow the sum as read and precede the second one. It also runs without
  // checkStub, so a signed installer's certificate offset and size do not reach the uninstaller.
  ClearSignatureFields(image.Data(), image.Length(), location.headerOffset);
  if (checkStub && !sumAsRead && Checksum(image.Data(), image.Length()) != stubChecksum)
    return kCodeStubChecksum;
  return RemovePayloadSection(image, location);
}

void BuildUninstallerImage(bool checkStub, int32_t patchOffset, const String& patch) {
  int32_t result = AssembleUninstallerImage(OwnPayload, OwnArchiveHeader.stubChecksum, checkStub, UninstallerImage);
  if (result != 0) CorruptArchive(result);
  ApplyUninstallerPatch(UninstallerImage, patchOffset, patch);
}
