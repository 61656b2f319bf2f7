// builder/header_writer.cpp: the archive header words, the sealed settings block and the section contents.
#include "builder/header_writer.h"

#include <stdexcept>
#include <string>

#include "archive/scramble.h"
#include "builder/packer.h"
#include "core/checksum.h"
#include "core/little_endian.h"

namespace {

// Builds the start of an installer's payload: header words, sealed settings, then file data.
// SealSettings runs first and yields a block and its key; the caller puts that key into the header
// fields, since BuildPayloadSection derives only sizes and counts, and passes the block along.
// WriteArchiveHeader then lays the words out through AppendWord.
void AppendWord(std::vector<uint8_t>& bytes, uint32_t value) {
  uint8_t word[4];
  StoreU32(word, value);
  bytes.insert(bytes.end(), word, word + 4);
}

void CheckSettingsSize(size_t size) {
  if (size == 0 || size > kMaxSettingsSize) {
    throw std::invalid_argument("the packed settings block has " + std::to_string(size) +
                                " bytes; an archive holds 1 to " + std::to_string(kMaxSettingsSize));
  }
}

}  // namespace

std::vector<uint8_t> WriteArchiveHeader(const ArchiveHeaderFields& fields) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kFixedHeaderSize + 4 * fields.fileSizes.size());
  // The order here is the stored order. StubChecksum is the fifth word, at byte 16, and
  // kStubChecksumOffset must keep pointing at it.
  const uint32_t words[kFixedHeaderWords] = {fields.magic,        fields.builderVersion, fields.settingsSize,
                                             fields.settingsKey,  fields.stubChecksum,   fields.payloadEnd,
                                             fields.fileCount,    fields.dataSize,       fields.dataChecksum};
  for (uint32_t word : words) AppendWord(bytes, word);
  for (uint32_t size : fields.fileSizes) AppendWord(bytes, size);
  return bytes;
}

void ScrambleBlock(std::vector<uint8_t>& bytes, uint32_t key) {
  if (bytes.size() > static_cast<size_t>(kMaxUnpackedSize)) throw std::invalid_argument("block too large to scramble");
  // Unscramble serves for both directions because XOR with the same key undoes itself. It works in
  // place and keeps the length.
  Unscramble(bytes.data(), static_cast<int32_t>(bytes.size()), key);
}

SealedSettings SealSettings(const std::vector<uint8_t>& unpackedSettings, int level) {
  if (unpackedSettings.size() > static_cast<size_t>(kMaxUnpackedSize)) {
    throw std::invalid_argument("the settings block is too large to pack");
  }
  SealedSettings sealed;
  // The key must be taken before packing: it is the checksum of the plain settings, so a reader
  // can also use it to verify the unpacked result.
  sealed.key = Checksum(unpackedSettings.data(), static_cast<int32_t>(unpackedSettings.size()));
  sealed.block = PackBlock(unpackedSettings, level);
  CheckSettingsSize(sealed.block.size());
  ScrambleBlock(sealed.block, sealed.key);
  return sealed;
}

// The fields come by value, so the derived words do not reach the caller's copy.
std::vector<uint8_t> BuildPayloadSection(ArchiveHeaderFields fields, const std::vector<uint8_t>& settingsBlock,
                                         const uint8_t* data, size_t dataLength) {
  CheckSettingsSize(settingsBlock.size());
  // The sum is done in 64 bits so that it cannot wrap before the limit check. Two files and 100
  // settings bytes put the data 108 bytes after the fixed header.
  uint64_t dataStart = kFixedHeaderSize + 4 * static_cast<uint64_t>(fields.fileSizes.size()) + settingsBlock.size();
  uint64_t payloadEnd = dataStart + dataLength;
  if (payloadEnd > 0x7FFFFFFFu) {
    throw std::invalid_argument("the payload section would hold " + std::to_string(payloadEnd) +
                                " bytes; it holds at most 2 GiB");
  }
  fields.settingsSize = static_cast<uint32_t>(settingsBlock.size());
  fields.fileCount = static_cast<uint32_t>(fields.fileSizes.size());
  fields.payloadEnd = static_cast<uint32_t>(payloadEnd);
  std::vector<uint8_t> section = WriteArchiveHeader(fields);
  section.reserve(static_cast<size_t>(payloadEnd));
  section.insert(section.end(), settingsBlock.begin(), settingsBlock.end());
  if (dataLength > 0) section.insert(section.end(), data, data + dataLength);
  return section;
}
