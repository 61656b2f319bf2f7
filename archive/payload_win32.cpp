// archive/payload_win32.cpp: the payload section in the image that the loader mapped.
#include "archive/payload.h"

#include <windows.h>

#include "archive/format.h"
#include "archive/section_cursor.h"
#include "core/fatal.h"
#include "core/little_endian.h"

namespace {

// SizeOfImage from the running module's own headers.
uint32_t MappedSizeOfImage(const uint8_t* base) {
  uint32_t peOffset = LoadU32(base + kPeOffsetField);
  return LoadU32(base + peOffset + kPeSizeOfImage);
}

}  // namespace

int32_t FindOwnPayload(PayloadLocation& location, SectionCursor& cursor) {
  int32_t result = LocatePayloadInFile(location);
  if (result != 0) return result;
  // On Windows the module handle of the running program is the address its image is mapped at.
  const uint8_t* base = reinterpret_cast<const uint8_t*>(GetModuleHandleA(nullptr));
  int32_t length = MappedPayloadLength(location, MappedSizeOfImage(base));
  if (length < 0) return kCodePayloadOutsideImage;
  // In the mapped image the section starts at its RVA; payloadFileOffset applies to the file on
  // disk only.
  cursor.Reset(base + location.payloadRva, length);
  return 0;
}

void LocatePayload() {
  int32_t result = FindOwnPayload(OwnPayload, PayloadCursor);
  // Tested before the general case, because kNoPayloadSection is nonzero too but calls for an
  // explanation to the user, not a corruption code.
  if (result == kNoPayloadSection) FatalError(kNoArchiveText);
  if (result != 0) CorruptArchive(result);
}
