// builder/pe_writer.cpp: appends ".xaru" as the stub's last section so that the stub can later cut it
// out again (its uninstaller): the raw size is a multiple of the section alignment, so SizeOfImage
// and SizeOfInitializedData grow by exactly the raw size.
#include "builder/pe_writer.h"

#include <string.h>

#include <stdexcept>
#include <string>

#include "archive/format.h"
#include "archive/signature_fields.h"
#include "builder/header_writer.h"
#include "core/checksum.h"
#include "core/little_endian.h"

namespace {

// Adds one section to a 32-bit PE image held in memory and, behind it, bytes that belong to no
// section. Both public calls parse and check the headers first and compute the placement from
// them, so a plan and a later append agree for the same stub and section length. The append works
// on a copy: it lays out the data, then rewrites the header fields in place, and takes the
// checksum last because that covers the rewritten headers. The checks report through one helper,
// so their messages share a prefix and an exception type.
const uint16_t kPe32Magic = 0x10B;

[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error("the stub cannot take the payload section: " + why); }

// Rounds up to a multiple of the alignment, which must not be zero: 0x1234 with 0x1000 gives
// 0x2000, while 0x2000 stays as it is. The 64-bit sum keeps values near 4 GiB from wrapping, and
// the limit check makes the narrowing cast lossless.
uint32_t AlignUp(uint64_t value, uint32_t alignment) {
  uint64_t aligned = (value + alignment - 1) / alignment * alignment;
  if (aligned > 0x80000000u) Refuse("the installer would exceed 2 GiB");
  return static_cast<uint32_t>(aligned);
}

// The stub's PE headers, checked as far as the append needs them.
struct StubHeaders {
  uint32_t peOffset;
  uint32_t sectionCount;
  uint32_t tableOffset;       // file offset of the first section table entry
  uint32_t sectionAlignment;
  uint32_t fileAlignment;
  uint32_t sizeOfImage;
  uint32_t imageEnd;          // end of the last section in memory
  uint32_t firstRawData;      // lowest raw data pointer of any section (or SizeOfHeaders)
};

// The bounds check turns a truncated stub into a refusal instead of a read past the buffer.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
  if (offset + 4 > bytes.size()) Refuse("its headers are cut short");
  return LoadU32(bytes.data() + offset);
}

uint16_t Half(const std::vector<uint8_t>& bytes, size_t offset) {
  if (offset + 2 > bytes.size()) Refuse("its headers are cut short");
  return LoadU16(bytes.data() + offset);
}

// Must run before ScanSections, where AlignUp divides by the section alignment. A power of two
// shares no bit with itself minus one: 0x1000 & 0xFFF is 0, but 0x1800 & 0x17FF is 0x1000. Zero
// would pass that test, so it is ruled out separately.
void CheckAlignments(const StubHeaders& headers) {
  bool powers = headers.fileAlignment != 0 && headers.sectionAlignment != 0 &&
                (headers.fileAlignment & (headers.fileAlignment - 1)) == 0 &&
                (headers.sectionAlignment & (headers.sectionAlignment - 1)) == 0;
  if (!powers || headers.fileAlignment > headers.sectionAlignment) {
    Refuse("its file alignment " + std::to_string(headers.fileAlignment) + " and section alignment " +
           std::to_string(headers.sectionAlignment) + " are not valid");
  }
}

void ScanSections(const std::vector<uint8_t>& stub, StubHeaders& headers) {
  headers.imageEnd = 0;
  // Starting from SizeOfHeaders keeps the limit valid even when no section has raw data; the loop
  // can only lower it.
  headers.firstRawData = Word(stub, headers.peOffset + kPeSizeOfHeaders);
  for (uint32_t i = 0; i < headers.sectionCount; ++i) {
    size_t entry = headers.tableOffset + kSectionEntrySize * i;
    if (entry + kSectionEntrySize > stub.size()) Refuse("its section table is cut short");
    if (memcmp(stub.data() + entry, kPayloadSectionName, sizeof kPayloadSectionName) == 0) {
      Refuse("it already carries a \".xaru\" section (is it an installer?)");
    }
    uint32_t virtualSize = Word(stub, entry + kEntryVirtualSize);
    uint32_t rawSize = Word(stub, entry + kEntryRawSize);
    // The larger of the two sizes counts. A section at 0x5000 with virtual size 0x1234 and raw
    // size 0x1400 ends at 0x6400, which an alignment of 0x1000 rounds up to 0x7000.
    uint64_t end = static_cast<uint64_t>(Word(stub, entry + kEntryVirtualAddress)) +
                   (virtualSize > rawSize ? virtualSize : rawSize);
    if (end > headers.imageEnd) headers.imageEnd = AlignUp(end, headers.sectionAlignment);
    uint32_t rawPointer = Word(stub, entry + kEntryRawPointer);
    // A section without raw bytes or with a zero pointer occupies nothing in the file; counting it
    // could drag the limit down to 0 and refuse a usable stub.
    if (rawSize != 0 && rawPointer != 0 && rawPointer < headers.firstRawData) headers.firstRawData = rawPointer;
  }
}

// Room for one more entry: 40 zero bytes after the table, inside the headers, before any raw data.
void CheckTableRoom(const std::vector<uint8_t>& stub, const StubHeaders& headers) {
  // With the table at 0x178 and 5 sections, the free slot runs from 0x240 to 0x268.
  uint64_t slot = headers.tableOffset + static_cast<uint64_t>(kSectionEntrySize) * headers.sectionCount;
  uint64_t slotEnd = slot + kSectionEntrySize;
  bool zero = slotEnd <= stub.size();
  // The size test above comes first, so this loop does not read past the end of the stub.
  for (uint64_t i = slot; zero && i < slotEnd; ++i) zero = stub[i] == 0;
  if (slotEnd > headers.firstRawData || !zero) {
    Refuse("there is no room for one more 40-byte section header before its first section's data "
           "(link it with --file-alignment 0x1000)");
  }
}

// The order matters: the PE offset is range-checked before fields are read relative to it, the
// alignments before the scan rounds with them, and the scan supplies the raw data limit that the
// room check needs.
StubHeaders ReadStubHeaders(const std::vector<uint8_t>& stub) {
  if (stub.size() < 64 || stub[0] != 'M' || stub[1] != 'Z') Refuse("it is not an executable (no MZ header)");
  StubHeaders headers{};
  headers.peOffset = Word(stub, kPeOffsetField);
  if (headers.peOffset < static_cast<uint32_t>(kMinPeOffset) || headers.peOffset > static_cast<uint32_t>(kMaxPeOffset)) {
    Refuse("its PE header lies at " + std::to_string(headers.peOffset) + ", outside 64..4096 where the stub looks");
  }
  if (Word(stub, headers.peOffset) != 0x00004550u) Refuse("it has no PE signature");
  if (Half(stub, headers.peOffset + kPeOptionalHeader) != kPe32Magic) Refuse("it is not a 32-bit PE image");
  headers.sectionCount = Half(stub, headers.peOffset + kPeSectionCount);
  // The limits apply to the finished installer, hence the added one: a stub with 3 sections counts
  // as 4 and passes.
  if (headers.sectionCount + 1 < static_cast<uint32_t>(kMinSectionCount) ||
      headers.sectionCount + 1 > static_cast<uint32_t>(kMaxSectionCount)) {
    Refuse("the installer would have " + std::to_string(headers.sectionCount + 1) + " sections; the stub accepts 4..99");
  }
  headers.tableOffset = headers.peOffset + kPeOptionalHeader + Half(stub, headers.peOffset + kPeOptionalHeaderSize);
  headers.sectionAlignment = Word(stub, headers.peOffset + kPeSectionAlignment);
  headers.fileAlignment = Word(stub, headers.peOffset + kPeFileAlignment);
  headers.sizeOfImage = Word(stub, headers.peOffset + kPeSizeOfImage);
  CheckAlignments(headers);
  ScanSections(stub, headers);
  CheckTableRoom(stub, headers);
  return headers;
}

PayloadPlacement Place(const std::vector<uint8_t>& stub, const StubHeaders& headers, size_t sectionLength) {
  if (sectionLength == 0) Refuse("the payload section is empty");
  PayloadPlacement placement;
  // The stricter of the stub's file alignment and the payload's own alignment decides where the
  // raw data starts.
  uint32_t fileAlignment = headers.fileAlignment > kPayloadAlignment ? headers.fileAlignment : kPayloadAlignment;
  placement.fileOffset = AlignUp(stub.size(), fileAlignment);
  placement.rawSize = AlignUp(sectionLength, headers.sectionAlignment);
  uint32_t imageEnd = AlignUp(headers.sizeOfImage, headers.sectionAlignment);
  // Taking the higher of SizeOfImage and the scanned end keeps the new section clear of the
  // existing ones even when SizeOfImage is too low.
  placement.virtualAddress = imageEnd > headers.imageEnd ? imageEnd : headers.imageEnd;
  if (static_cast<uint64_t>(placement.virtualAddress) + placement.rawSize > 0x80000000u ||
      static_cast<uint64_t>(placement.fileOffset) + placement.rawSize > 0x80000000u) {
    Refuse("the installer would exceed 2 GiB");
  }
  return placement;
}

void AddToWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t amount) {
  StoreU32(bytes.data() + offset, LoadU32(bytes.data() + offset) + amount);
}

void WriteSectionEntry(std::vector<uint8_t>& image, size_t entry, const PayloadPlacement& placement,
                       size_t sectionLength) {
  PeSectionEntry section{};
  memcpy(section.name, kPayloadSectionName, sizeof kPayloadSectionName);
  // The virtual size keeps the unpadded length, while the raw size includes the zero padding.
  section.virtualSize = static_cast<uint32_t>(sectionLength);
  section.virtualAddress = placement.virtualAddress;
  section.rawSize = placement.rawSize;
  section.rawPointer = placement.fileOffset;
  section.characteristics = kPayloadSectionFlags;
  memcpy(image.data() + entry, &section, sizeof section);
}

}  // namespace

PayloadPlacement PlanPayloadSection(const std::vector<uint8_t>& stub, size_t sectionLength) {
  return Place(stub, ReadStubHeaders(stub), sectionLength);
}

std::vector<uint8_t> AppendPayloadSection(const std::vector<uint8_t>& stub, const std::vector<uint8_t>& section,
                                          const std::vector<uint8_t>& overlay) {
  StubHeaders headers = ReadStubHeaders(stub);
  PayloadPlacement placement = Place(stub, headers, section.size());
  if (section.size() < static_cast<size_t>(kFixedHeaderSize)) Refuse("the payload section holds no archive header");

  std::vector<uint8_t> installer(stub);
  installer.reserve(static_cast<size_t>(placement.fileOffset) + placement.rawSize + overlay.size());
  // The offset was rounded up from the stub's size, so this only adds zeros and never cuts the
  // stub short.
  installer.resize(placement.fileOffset, 0);
  installer.insert(installer.end(), section.begin(), section.end());
  installer.resize(static_cast<size_t>(placement.fileOffset) + placement.rawSize, 0);
  installer.insert(installer.end(), overlay.begin(), overlay.end());

  // The old section count is the index of the free slot that CheckTableRoom found empty.
  WriteSectionEntry(installer, headers.tableOffset + kSectionEntrySize * headers.sectionCount, placement,
                    section.size());
  StoreU16(installer.data() + headers.peOffset + kPeSectionCount, static_cast<uint16_t>(headers.sectionCount + 1));
  AddToWord(installer, headers.peOffset + kPeSizeOfInitializedData, placement.rawSize);
  StoreU32(installer.data() + headers.peOffset + kPeSizeOfImage, placement.virtualAddress + placement.rawSize);

  // The stub's own checksum and any certificate entry do not describe the installer; a signing
  // tool fills both in again.
  ClearSignatureFields(reinterpret_cast<char*>(installer.data()), static_cast<int64_t>(installer.size()),
                       headers.peOffset);
  // Computed after all header changes, since those bytes are covered. The result is stored behind
  // the covered range, so writing it does not alter what was summed.
  uint32_t stubChecksum = Checksum(installer.data(), static_cast<int32_t>(placement.fileOffset));
  StoreU32(installer.data() + placement.fileOffset + kStubChecksumOffset, stubChecksum);
  return installer;
}
