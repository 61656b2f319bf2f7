// builder/resource_tree.cpp: the resource directory format: 16-byte directory headers with their
// named and numbered 8-byte entries, 16-byte data entries (RVA, size, code page), counted names.
#include "builder/resource_tree.h"

#include <string.h>

#include <stdexcept>

#include "core/little_endian.h"

namespace {

// Turns a resource section into a three-level map and back. Reading goes from ReadResourceSection
// through nested SectionReader::Entries callbacks down to Leaf; offsets are checked before bytes
// are loaded, and a bad one ends in Damaged. Writing walks the map twice: SectionWriter::Measure
// sums the areas, then Write fills directories, data entries and names in place through running
// offsets while the data is appended behind them. Both walks must count alike, or the areas would
// run into each other.
const uint32_t kHighBit = 0x80000000u;
const size_t kDirectorySize = 16;
const size_t kEntrySize = 8;
const size_t kDataEntrySize = 16;

[[noreturn]] void Damaged(const std::string& what) {
  throw std::runtime_error("the stub's resource section is damaged: " + what);
}

// Borrows the section's bytes without copying them, so they must outlive the reader. Positions are
// offsets from the section's start; only data entries hold RVAs, which Leaf converts by
// subtracting `rva`.
class SectionReader {
 public:
  SectionReader(const uint8_t* bytes, size_t length, uint32_t rva) : bytes(bytes), length(length), rva(rva) {}

  uint32_t Word(size_t at) const {
    Need(at, 4);
    return LoadU32(bytes + at);
  }
  uint16_t Half(size_t at) const {
    Need(at, 2);
    return LoadU16(bytes + at);
  }

  // The count is in UTF-16 units, not bytes, and no terminator follows: a count of 3 takes 2 + 6 =
  // 8 bytes.
  std::u16string Name(size_t at) const {
    size_t count = Half(at);
    Need(at + 2, count * 2);
    std::u16string name;
    for (size_t i = 0; i < count; ++i) name += static_cast<char16_t>(LoadU16(bytes + at + 2 + 2 * i));
    return name;
  }

  ResourceLeaf Leaf(size_t at) const {
    uint32_t dataRva = Word(at);
    uint32_t size = Word(at + 4);
    // Each subtraction is reached only after the test that keeps it from wrapping. With `rva`
    // 0x5000 and `length` 0x200, data at 0x5180 start at offset 0x180 and may hold at most 0x80
    // bytes.
    if (dataRva < rva || dataRva - rva > length || size > length - (dataRva - rva))
      Damaged("a resource's data lie outside the section");
    ResourceLeaf leaf;
    leaf.data.assign(bytes + (dataRva - rva), bytes + (dataRva - rva) + size);
    leaf.codePage = Word(at + 8);
    return leaf;
  }

  // Calls `take(key, offset, isDirectory)` for each entry of the directory at `at`.
  template <typename Take>
  void Entries(size_t at, Take take) const {
    // Named and numbered entries form one array, so the two counts are simply added; the high bit
    // of an entry's first word, not its position, decides which kind it is.
    size_t count = static_cast<size_t>(Half(at + 12)) + Half(at + 14);
    for (size_t i = 0; i < count; ++i) {
      size_t entry = at + kDirectorySize + kEntrySize * i;
      uint32_t name = Word(entry);
      uint32_t target = Word(entry + 4);
      ResourceKey key;
      if (name & kHighBit) {
        key.named = true;
        key.name = Name(name & ~kHighBit);
      } else {
        key.id = static_cast<uint16_t>(name);
      }
      take(key, static_cast<size_t>(target & ~kHighBit), (target & kHighBit) != 0);
    }
  }

 private:
  void Need(size_t at, size_t count) const {
    // Comparing with `length - at` avoids the overflow that `at + count` could have, and the first
    // test keeps that subtraction from wrapping.
    if (at > length || count > length - at) Damaged("a directory or entry lies outside the section");
  }

  const uint8_t* bytes;
  size_t length;
  uint32_t rva;
};

// Holds the tree to its depth: two levels of directories, then data. This also ends the descent
// when directory offsets form a loop.
void NeedDirectory(bool isDirectory, bool wanted) {
  if (isDirectory != wanted) Damaged("the tree is not types, names and languages");
}

// --- writing ---

struct Layout {
  size_t directories = 0;  // bytes of all directories
  // Bytes as well, not a number of entries: 16 for each leaf.
  size_t dataEntries = 0;
  size_t names = 0;
};

size_t DirectoryBytes(size_t entries) { return kDirectorySize + kEntrySize * entries; }

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) { StoreU32(out.data() + at, value); }
void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t value) { StoreU16(out.data() + at, value); }

// Rounds up by integer division: Align(94, 8) is 101 / 8 * 8 = 96.
size_t Align(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

class SectionWriter {
 public:
  SectionWriter(const ResourceTree& tree, uint32_t rva) : tree(tree), rva(rva) {}

  // One type, name and language, all numbered, give 24-byte directories at 0, 24 and 48, a data
  // entry at 72 and the data from 88.
  std::vector<uint8_t> Write() {
    Measure();
    // The zero fill matters: PutEntry counts up from it in the directory headers, and fields that
    // are not stored stay zero.
    out.assign(dataStart, 0);
    nextDirectory = 0;
    nextDataEntry = layout.directories;
    nextName = layout.directories + layout.dataEntries;
    // The root is taken first so that it lands at offset 0, where ReadResourceSection starts.
    size_t root = TakeDirectory(tree.size());
    size_t slot = 0;
    for (const auto& type : tree) {
      size_t names = TakeDirectory(type.second.size());
      PutEntry(root, slot++, type.first, names, true);
      size_t nameSlot = 0;
      for (const auto& name : type.second) {
        size_t languages = TakeDirectory(name.second.size());
        PutEntry(names, nameSlot++, name.first, languages, true);
        size_t languageSlot = 0;
        for (const auto& language : name.second) {
          // PutData may reallocate `out`, which is why positions are kept as offsets and not as
          // pointers.
          PutEntry(languages, languageSlot++, language.first, PutData(language.second), false);
        }
      }
    }
    return out;
  }

 private:
  void CountName(const ResourceKey& key) {
    if (key.named) layout.names += 2 + 2 * key.name.size();
  }

  // Has to visit the same keys and leaves as Write. A two-letter type name adds 2 + 4 = 6 bytes;
  // after 88 bytes of directories and data entries that makes 94, so the data start at 96.
  void Measure() {
    layout.directories = DirectoryBytes(tree.size());
    for (const auto& type : tree) {
      CountName(type.first);
      layout.directories += DirectoryBytes(type.second.size());
      for (const auto& name : type.second) {
        CountName(name.first);
        layout.directories += DirectoryBytes(name.second.size());
        for (const auto& language : name.second) {
          CountName(language.first);
          layout.dataEntries += kDataEntrySize;
        }
      }
    }
    dataStart = Align(layout.directories + layout.dataEntries + layout.names, 8);
  }

  size_t TakeDirectory(size_t entries) {
    size_t at = nextDirectory;
    nextDirectory += DirectoryBytes(entries);
    return at;
  }

  // Directory header counts are filled as entries arrive: named ones sort first in the map.
  void PutEntry(size_t directory, size_t slot, const ResourceKey& key, size_t target, bool isDirectory) {
    size_t entry = directory + kDirectorySize + kEntrySize * slot;
    if (key.named) {
      PutU32(out, entry, kHighBit | static_cast<uint32_t>(nextName));
      PutU16(out, nextName, static_cast<uint16_t>(key.name.size()));
      for (size_t i = 0; i < key.name.size(); ++i) PutU16(out, nextName + 2 + 2 * i, key.name[i]);
      nextName += 2 + 2 * key.name.size();
      PutU16(out, directory + 12, static_cast<uint16_t>(LoadU16(out.data() + directory + 12) + 1));
    } else {
      PutU32(out, entry, key.id);
      PutU16(out, directory + 14, static_cast<uint16_t>(LoadU16(out.data() + directory + 14) + 1));
    }
    PutU32(out, entry + 4, static_cast<uint32_t>(target) | (isDirectory ? kHighBit : 0));
  }

  // Returns the offset of the data entry, not of the data, because that is what a language's entry
  // points to. Five bytes placed at 88 end at 93, so the next leaf starts at 96.
  size_t PutData(const ResourceLeaf& leaf) {
    size_t entry = nextDataEntry;
    nextDataEntry += kDataEntrySize;
    size_t at = Align(out.size(), 8);
    out.resize(at, 0);
    out.insert(out.end(), leaf.data.begin(), leaf.data.end());
    PutU32(out, entry, rva + static_cast<uint32_t>(at));
    PutU32(out, entry + 4, static_cast<uint32_t>(leaf.data.size()));
    PutU32(out, entry + 8, leaf.codePage);
    return entry;
  }

  const ResourceTree& tree;
  uint32_t rva;
  Layout layout;
  size_t dataStart = 0;
  size_t nextDirectory = 0, nextDataEntry = 0, nextName = 0;
  std::vector<uint8_t> out;
};

}  // namespace

ResourceKey ResourceKey::Id(uint16_t id) {
  ResourceKey key;
  key.id = id;
  return key;
}

// Gives std::map its order, and with it the order of entries in the written directories. Names
// compare by UTF-16 unit, so case counts.
bool ResourceKey::operator<(const ResourceKey& other) const {
  if (named != other.named) return named;
  return named ? name < other.name : id < other.id;
}

bool ResourceKey::operator==(const ResourceKey& other) const {
  return named == other.named && name == other.name && id == other.id;
}

ResourceTree ReadResourceSection(const uint8_t* bytes, size_t length, uint32_t sectionRva) {
  SectionReader reader(bytes, length, sectionRva);
  ResourceTree tree;
  reader.Entries(0, [&](const ResourceKey& type, size_t names, bool isDirectory) {
    NeedDirectory(isDirectory, true);
    reader.Entries(names, [&](const ResourceKey& name, size_t languages, bool isDirectory2) {
      NeedDirectory(isDirectory2, true);
      reader.Entries(languages, [&](const ResourceKey& language, size_t data, bool isDirectory3) {
        NeedDirectory(isDirectory3, false);
        // Keys enter the tree only with a leaf, so a directory without entries leaves no trace.
        // When the same three keys occur twice, the later leaf replaces the earlier.
        tree[type][name][language] = reader.Leaf(data);
      });
    });
  });
  return tree;
}

std::vector<uint8_t> WriteResourceSection(const ResourceTree& tree, uint32_t sectionRva) {
  return SectionWriter(tree, sectionRva).Write();
}
