// builder/stub_resources.cpp: the resource section's place in the PE headers: its section entry,
// the resource data directory (entry 2), SizeOfImage and SizeOfInitializedData.
#include "builder/stub_resources.h"

#include <string.h>

#include <stdexcept>
#include <string>

#include "archive/format.h"
#include "core/little_endian.h"

namespace {

// Counted from the PE signature: 24 bytes of signature and file header, 96 bytes of PE32 optional
// header before the data directories, then two entries of 8 bytes, 136 in all.
const int32_t kPeResourceDirectory = 24 + 96 + 8 * 2;  // u32 RVA, u32 size
const char kResourceSectionName[] = ".rsrc";

[[noreturn]] void Refuse(const std::string& why) {
  throw std::runtime_error("the stub cannot take the product's icon and version: " + why);
}

// Also used for 16-bit fields: the caller masks with 0xFFFF, which keeps the two bytes at `at`.
// All four bytes must still lie inside the image.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 4 > bytes.size()) Refuse("its headers are cut short");
  return LoadU32(bytes.data() + at);
}

// 0x1201 aligned to 0x200 gives 0x1400, and an exact multiple stays as it is. The alignment must
// not be zero.
uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// An `entry` of 0 means that no resource section was found; a real entry lies behind the PE
// headers and so is never at 0.
struct ResourceSection {
  size_t peOffset = 0;
  size_t entry = 0;  // file offset of its section table entry
  uint32_t rva = 0;
  uint32_t rawPointer = 0;
  uint32_t rawSize = 0;
};

ResourceSection FindResourceSection(const std::vector<uint8_t>& image) {
  ResourceSection found;
  found.peOffset = Word(image, kPeOffsetField) & 0xFFFF;
  if (Word(image, found.peOffset) != 0x00004550u) Refuse("it has no PE signature");
  size_t count = Word(image, found.peOffset + kPeSectionCount) & 0xFFFF;
  // The section table follows the optional header, whose size is read from the file header rather
  // than assumed.
  size_t table = found.peOffset + kPeOptionalHeader + (Word(image, found.peOffset + kPeOptionalHeaderSize) & 0xFFFF);
  uint32_t lastEnd = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t entry = table + kSectionEntrySize * i;
    if (entry + kSectionEntrySize > image.size()) Refuse("its section table is cut short");
    uint32_t rva = Word(image, entry + kEntryVirtualAddress);
    // sizeof counts the closing zero, so six bytes are compared and a longer name such as ".rsrc2"
    // does not match.
    if (memcmp(image.data() + entry, kResourceSectionName, sizeof kResourceSectionName) == 0) {
      found.entry = entry;
      found.rva = rva;
      found.rawSize = Word(image, entry + kEntryRawSize);
      found.rawPointer = Word(image, entry + kEntryRawPointer);
    }
    if (rva >= lastEnd) lastEnd = rva;
  }
  // A missing section is no fault here; the callers decide what it means to them.
  if (found.entry == 0) return found;
  if (Word(image, found.peOffset + kPeResourceDirectory) != found.rva)
    Refuse("its resource directory is not its \".rsrc\" section");
  // Written as a subtraction so that pointer plus size cannot overflow; the first test keeps the
  // difference from going below zero.
  if (found.rawPointer > image.size() || found.rawSize > image.size() - found.rawPointer)
    Refuse("its resource section lies outside the file");
  return found;
}

// The stub's first icon group is replaced: its images go, the new ones take free numbers.
void ReplaceIcon(ResourceTree& tree, const std::vector<IconImage>& images) {
  ResourceNames& groups = tree[ResourceKey::Id(kResourceGroupIcon)];
  ResourceNames& icons = tree[ResourceKey::Id(kResourceIcon)];
  ResourceKey groupName = ResourceKey::Id(1);
  ResourceKey language = ResourceKey::Id(0);
  if (!groups.empty()) {
    // Name and language are copied before the group is erased, so the new group is found under the
    // same ones as the old.
    groupName = groups.begin()->first;
    const ResourceLanguages& languages = groups.begin()->second;
    if (!languages.empty()) language = languages.begin()->first;
    for (const auto& old : languages) {
      const std::vector<uint8_t>& group = old.second.data;
      // A group has a 6-byte header and 14-byte entries, each with its icon number at offset 12,
      // so the numbers lie at 18, 32, 46 and so on. The bound stops at a group that is cut short.
      for (size_t at = 6 + 12; at + 2 <= group.size(); at += 14) icons.erase(ResourceKey::Id(LoadU16(group.data() + at)));
    }
    groups.erase(groups.begin());
  }
  // One above the highest number still in use: if icons 3 and 7 remain, three new images become 8,
  // 9 and 10. Named icons do not count.
  uint16_t firstId = 1;
  for (const auto& icon : icons)
    if (!icon.first.named && icon.first.id >= firstId) firstId = static_cast<uint16_t>(icon.first.id + 1);
  if (static_cast<size_t>(firstId) + images.size() > 0xFFFF) Refuse("it has no free icon numbers left");
  for (size_t i = 0; i < images.size(); ++i) icons[ResourceKey::Id(static_cast<uint16_t>(firstId + i))][language].data = images[i].bytes;
  // The group refers to its images by number, so it must be built from the same order and first
  // number as the loop above.
  groups[groupName][language].data = GroupIconResource(images, firstId);
}

// All earlier version resources go, in every language, and one numbered 1 in US English (0x0409)
// takes their place.
void PutVersion(ResourceTree& tree, const std::vector<uint8_t>& version) {
  ResourceNames& versions = tree[ResourceKey::Id(kResourceVersion)];
  versions.clear();
  versions[ResourceKey::Id(1)][ResourceKey::Id(0x0409)].data = version;
}

}  // namespace

ResourceTree ReadImageResources(const std::vector<uint8_t>& image) {
  ResourceSection section = FindResourceSection(image);
  // Reading needs a section, whereas BrandStub lets a stub without one pass when no icon is given.
  if (section.entry == 0) Refuse("it has no resource section");
  return ReadResourceSection(image.data() + section.rawPointer, section.rawSize, section.rva);
}

std::vector<uint8_t> BrandStub(const std::vector<uint8_t>& stub, const StubBranding& branding) {
  if (branding.icon.empty() && branding.version.empty()) return stub;
  ResourceSection section = FindResourceSection(stub);
  if (section.entry == 0 && branding.icon.empty()) return stub;  // a bare stub takes no version
  if (section.entry == 0) Refuse("it has no resource section");
  size_t peOffset = section.peOffset;
  uint32_t fileAlignment = Word(stub, peOffset + kPeFileAlignment);
  uint32_t sectionAlignment = Word(stub, peOffset + kPeSectionAlignment);
  // AlignUp divides by both.
  if (fileAlignment == 0 || sectionAlignment == 0) Refuse("its alignments are zero");
  // The linker may leave the last section's raw size unpadded (the file is padded after it).
  if (AlignUp(section.rawPointer + section.rawSize, fileAlignment) !=
          AlignUp(static_cast<uint32_t>(stub.size()), fileAlignment) ||
      AlignUp(section.rva + Word(stub, section.entry + kEntryVirtualSize), sectionAlignment) !=
          AlignUp(Word(stub, peOffset + kPeSizeOfImage), sectionAlignment)) {
    // Everything from the section's start is rebuilt below, so whatever lay behind it in the file
    // would be lost, and a section after it in memory could be overlapped when it grows.
    Refuse("its resource section is not its last section");
  }
  ResourceTree tree = ReadResourceSection(stub.data() + section.rawPointer, section.rawSize, section.rva);
  if (!branding.icon.empty()) ReplaceIcon(tree, branding.icon);
  if (!branding.version.empty()) PutVersion(tree, branding.version);
  // The section stays at its old address, because the entries inside it hold addresses relative to
  // the image, not to the section.
  std::vector<uint8_t> resources = WriteResourceSection(tree, section.rva);

  std::vector<uint8_t> branded(stub.begin(), stub.begin() + section.rawPointer);
  branded.insert(branded.end(), resources.begin(), resources.end());
  // The raw size is padded to the file alignment while the virtual size is not: 0x1234 bytes at
  // alignment 0x200 take 0x1400 in the file.
  uint32_t rawSize = AlignUp(static_cast<uint32_t>(resources.size()), fileAlignment);
  branded.resize(section.rawPointer + static_cast<size_t>(rawSize), 0);
  uint32_t virtualSize = static_cast<uint32_t>(resources.size());
  StoreU32(branded.data() + section.entry + kEntryVirtualSize, virtualSize);
  StoreU32(branded.data() + section.entry + kEntryRawSize, rawSize);
  // Only the size half changes; the address before it still holds, as the section has not moved.
  StoreU32(branded.data() + peOffset + kPeResourceDirectory + 4, virtualSize);
  // As the last section, its end is also the end of the image.
  StoreU32(branded.data() + peOffset + kPeSizeOfImage, AlignUp(section.rva + virtualSize, sectionAlignment));
  uint32_t initialized = Word(stub, peOffset + kPeSizeOfInitializedData);
  // Swaps this section's share of the total: 0x3000 with an old size of 0x1000 and a new one of
  // 0x1400 becomes 0x3400.
  StoreU32(branded.data() + peOffset + kPeSizeOfInitializedData, initialized - section.rawSize + rawSize);
  return branded;
}
