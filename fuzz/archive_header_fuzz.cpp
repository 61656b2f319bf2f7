// fuzz/archive_header_fuzz.cpp: the header reader on any section bytes; a valid header's settings
// block is unscrambled, unpacked and checked as the stub does.
#include <stddef.h>
#include <stdint.h>

#include "archive/archive_header.h"
#include "archive/scramble.h"
#include "archive/section_cursor.h"
#include "archive/unpack.h"
#include "core/checksum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  SectionCursor cursor;
  cursor.Reset(data, static_cast<int32_t>(size));
  ArchiveHeader header;
  if (ParseArchiveHeader(cursor, header) != kHeaderValid) return 0;
  for (int32_t i = 0; i < header.fileCount; ++i) (void)header.FileSize(i);
  String settings(header.settingsBlock);
  Unscramble(settings, header.settingsKey);
  const uint8_t* packed = reinterpret_cast<const uint8_t*>(settings.Data());
  if (DeclaredUnpackedSize(packed, settings.Length()) > (1 << 24)) return 0;
  if (Unpack(settings)) (void)(Checksum(settings.Data(), settings.Length()) == header.settingsKey);
  return 0;
}
