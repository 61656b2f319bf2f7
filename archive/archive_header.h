// archive/archive_header.h: reads and checks the archive header (fields 1-10 of archive/format.h)
// and takes the settings block that follows it.
#ifndef ARCHIVE_ARCHIVE_HEADER_H
#define ARCHIVE_ARCHIVE_HEADER_H

#include <stdint.h>

#include "archive/section_cursor.h"
#include "core/string.h"

struct ArchiveHeader {
  uint32_t builderVersion = 0;
  int32_t settingsSize = 0;
  uint32_t settingsKey = 0;      // scrambling key, and the unpacked settings block's checksum
  uint32_t stubChecksum = 0;     // checksum of the file bytes before the payload's raw data
  int32_t payloadEnd = 0;        // offset from SectionStart where the file data in the section ends
  int32_t fileCount = 0;
  int32_t dataSize = 0;          // stored length of the file data
  uint32_t dataChecksum = 0;
  const uint8_t* fileSizes = nullptr;  // fileCount little-endian words in the section (borrowed)
  int32_t dataStart = 0;         // offset from SectionStart of the first byte after the settings block
  String settingsBlock;          // settingsSize bytes, still scrambled and packed

  // The size of file i (0 <= i < fileCount), from the FileSizes table.
  uint32_t FileSize(int32_t i) const;
};

// ParseArchiveHeader's result besides the CorruptArchive codes of archive/format.h.
const int32_t kHeaderValid = 0;
const int32_t kHeaderVersionTooNew = -1;  // BuilderVersion above 1600: the version message, not a code

// Reads fields 1-10 from `cursor` (positioned at SectionStart, bounded by the section), checking each
// as soon as it is read, then the settings block. Returns kHeaderValid; kHeaderVersionTooNew; or the
// code of the first failed check: 20, 22, 45, 27, 29, 28, a read past the section (80, 82), or 83
// when PayloadEnd lies before DataStart or past the section. `header` is partly filled on failure.
int32_t ParseArchiveHeader(SectionCursor& cursor, ArchiveHeader& header);

// The version as the stub compares it: BuilderVersion * 0.01 in double precision.
double BuilderVersionNumber(uint32_t builderVersion);

// ParseArchiveHeader on PayloadCursor; a failed check ends the process with CorruptArchive(code),
// a newer builder with the version message.
void ReadArchiveHeader(ArchiveHeader& header);

// The installer's own header, filled by ReadArchiveHeader at start-up.
extern ArchiveHeader OwnArchiveHeader;

#endif
