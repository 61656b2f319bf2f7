// builder/header_writer.h: writes the archive header (fields 1-10), seals the settings block and
// assembles the payload section's contents (archive/format.h).
#ifndef BUILDER_HEADER_WRITER_H
#define BUILDER_HEADER_WRITER_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "archive/format.h"

// Header words as written. BuildPayloadSection derives settingsSize, fileCount and payloadEnd.
struct ArchiveHeaderFields {
  uint32_t magic = kArchiveMagic;
  uint32_t builderVersion = kBuilderVersion;
  uint32_t settingsSize = 0;
  uint32_t settingsKey = 0;
  uint32_t stubChecksum = 0;     // set by AppendPayloadSection (builder/pe_writer.h)
  uint32_t payloadEnd = 0;
  uint32_t fileCount = 0;
  uint32_t dataSize = 0;         // all of the stored file data, in the installer and its volumes
  uint32_t dataChecksum = 0;     // Checksum of the stored file data
  std::vector<uint32_t> fileSizes;
};

// Byte offset of StubChecksum inside the payload section.
const int32_t kStubChecksumOffset = kWordStubChecksum * 4;

// Returns fields 1-10 exactly as given (fileSizes written as they are, whatever fileCount says).
std::vector<uint8_t> WriteArchiveHeader(const ArchiveHeaderFields& fields);

// A settings block ready for the header: packed, then scrambled with key = Checksum(unpacked).
struct SealedSettings {
  std::vector<uint8_t> block;
  uint32_t key;
};

// Packs (at `level`, builder/packer.h) and scrambles the unpacked settings block. Throws
// std::invalid_argument when the packed block would exceed the header's limit of 52,428,799 bytes.
SealedSettings SealSettings(const std::vector<uint8_t>& unpackedSettings, int level);

// XORs `bytes` with the key's four bytes repeated (its own inverse).
void ScrambleBlock(std::vector<uint8_t>& bytes, uint32_t key);

// Returns the section contents: the header, the settings block, then `dataLength` bytes of file
// data from `data` (the part of the stored data held in the section). Derives settingsSize,
// fileCount (from fileSizes) and payloadEnd (= DataStart + dataLength) and keeps the other words.
// Throws std::invalid_argument when the settings block is empty or above 52,428,799 bytes.
std::vector<uint8_t> BuildPayloadSection(ArchiveHeaderFields fields,
                                         const std::vector<uint8_t>& settingsBlock,
                                         const uint8_t* data, size_t dataLength);

#endif
