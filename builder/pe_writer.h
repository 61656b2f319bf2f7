// builder/pe_writer.h: appends the ".xaru" payload section to the stub executable.
#ifndef BUILDER_PE_WRITER_H
#define BUILDER_PE_WRITER_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

// Where the payload section's raw data lands in the installer file.
struct PayloadPlacement {
  uint32_t fileOffset;    // 4 KiB aligned, after everything the stub file holds
  uint32_t rawSize;       // the section's length padded to the section alignment
  uint32_t virtualAddress;
};

// Returns the placement of a section of `sectionLength` bytes appended to `stub`.
// Throws std::runtime_error naming the fault when the stub cannot take one more section (not a
// 32-bit PE image, no room for one more 40-byte section header before its first section's data).
PayloadPlacement PlanPayloadSection(const std::vector<uint8_t>& stub, size_t sectionLength);

// Returns the installer: the stub with ".xaru" appended as its last section, holding `section`
// (an archive header first, see builder/header_writer.h) zero padded to the section alignment, and
// `overlay` after the raw data (file data read from the file, see archive/format.h). Section count,
// SizeOfImage and SizeOfInitializedData are updated, the signature fields cleared
// (archive/signature_fields.h), and the header's StubChecksum is set to the checksum of the bytes
// before the raw data. Removing the section again (as the stub does for its uninstaller) gives back
// the stub's bytes with those two fields cleared. Throws std::runtime_error as PlanPayloadSection does.
std::vector<uint8_t> AppendPayloadSection(const std::vector<uint8_t>& stub,
                                          const std::vector<uint8_t>& section,
                                          const std::vector<uint8_t>& overlay = {});

#endif
