// fuzz/payload_walk_fuzz.cpp: the walk over a program file's PE headers to the payload section, and
// the removal of that section from a copy, on any file bytes.
#include <stddef.h>
#include <stdint.h>

#include "archive/payload.h"
#include "archive/uninstaller_image.h"
#include "core/string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  int32_t length = static_cast<int32_t>(size);
  PayloadLocation location;
  if (FindPayloadSection(data, length, location) != 0) return 0;
  (void)MappedPayloadLength(location, 0x80000000u);
  // The bytes before the payload (all of the input when it ends earlier), as the uninstaller copy.
  int32_t before = location.payloadFileOffset < size ? static_cast<int32_t>(location.payloadFileOffset) : length;
  String image(data, before);
  if (RemovePayloadSection(image, location) == 0) ApplyUninstallerPatch(image, before / 2, String("patch"));
  return 0;
}
