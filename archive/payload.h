// archive/payload.h: finds the ".xaru" payload section: its entry in the program file's PE headers,
// and its bytes in the image the loader mapped.
#ifndef ARCHIVE_PAYLOAD_H
#define ARCHIVE_PAYLOAD_H

#include <stdint.h>

// Values taken from the program file's PE headers.
struct PayloadLocation {
  int32_t headerOffset = 0;        // file offset of the PE signature (u16 at 60)
  int32_t sectionCount = 0;
  int32_t payloadIndex = 0;        // position of the ".xaru" entry; kNoPayloadSection after a walk
                                   // that found none (0 by default, so OwnPayload is zero data)
  int32_t payloadEntryOffset = 0;  // file offset of that 40-byte entry
  uint32_t payloadVirtualSize = 0;
  uint32_t payloadRva = 0;
  uint32_t payloadRawSize = 0;
  uint32_t payloadFileOffset = 0;
  int64_t ownFileSize = 0;
};

// FindPayloadSection's result when no entry is named ".xaru".
const int32_t kNoPayloadSection = -1;

// The most bytes of the file the PE walk can touch: the PE header at most at 4096, an optional
// header of up to 65535 bytes, 99 section entries.
const int32_t kPeHeadLength = 4096 + 24 + 0xFFFF + 99 * 40;

// Walks the PE headers in `head`, the first `headLength` bytes of the program file (all of it when
// shorter than kPeHeadLength). Returns 0 with `location` filled (but ownFileSize), kNoPayloadSection,
// or a CorruptArchive code: 43 (PE offset unreadable or outside 64..4096), 44 (section count
// unreadable or outside 4..99), 84 (the section table runs past the end of the file), 9 (the
// entry's pointer to raw data is zero). The name is compared byte-exactly with ".xaru".
int32_t FindPayloadSection(const uint8_t* head, int32_t headLength, PayloadLocation& location);

// Reads the head of the open program file (archive/program_file.h), walks it and moves the file
// position to the payload's raw data. Returns as FindPayloadSection, or 10 when that move fails.
int32_t LocatePayloadInFile(PayloadLocation& location);

// The payload section's length as the cursor may read it in the mapped image: its virtual size
// (the raw size when that is smaller, or when the virtual size is 0). -1 when the section does not
// lie inside an image of `sizeOfImage` bytes.
int32_t MappedPayloadLength(const PayloadLocation& location, uint32_t sizeOfImage);

// The no-archive text shown when the program file carries no payload section.
extern const char kNoArchiveText[];

class SectionCursor;

// LocatePayloadInFile on the open own file, then sets `cursor` to the section in the running
// module's image. Returns as LocatePayloadInFile, or 85 when the section does not lie inside the
// loaded image. Win32 only.
int32_t FindOwnPayload(PayloadLocation& location, SectionCursor& cursor);

// FindOwnPayload for OwnPayload and PayloadCursor; ends the process on failure: the no-archive box,
// or CorruptArchive with the code. Win32 only.
void LocatePayload();

// The installer's own payload, filled by LocatePayload.
extern PayloadLocation OwnPayload;

#endif
