// tests/host/stub_resources_test.cpp: the resource writer on the real stub: its resource section
// read and written back unchanged in meaning, the product's icon (every image) and version
// resource put in and read back, the PE headers following the new section, the payload still
// appended at a 4 KiB boundary; and the faults of icon files and stubs.
#include "builder/stub_resources.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/little_endian.h"
#include "archive/payload.h"
#include "builder/pe_writer.h"
#include "builder/version_resource.h"
#include "tests/host/pe_test_util.h"

namespace {

// An .ico file of `sizes.size()` images whose bytes are a pattern of their own.
std::vector<uint8_t> IconFile(const std::vector<uint32_t>& sizes) {
  // An icon file starts with a 6-byte header and one 16-byte directory entry per image; the image
  // bytes follow.
  std::vector<uint8_t> file(6 + 16 * sizes.size(), 0);
  PutU16(file, 2, 1);
  PutU16(file, 4, static_cast<uint16_t>(sizes.size()));
  for (size_t i = 0; i < sizes.size(); ++i) {
    size_t entry = 6 + 16 * i;
    // Width and height grow by 16 per image, so the images can be told apart by size as well as by
    // content.
    file[entry] = file[entry + 1] = static_cast<uint8_t>(16 * (i + 1));
    PutU16(file, entry + 4, 1);
    PutU16(file, entry + 6, 32);
    PutU32(file, entry + 8, sizes[i]);
    // The file's current size is where this image will begin, so the offset has to be stored
    // before the bytes are appended.
    PutU32(file, entry + 12, static_cast<uint32_t>(file.size()));
    for (uint32_t j = 0; j < sizes[i]; ++j) file.push_back(static_cast<uint8_t>(i * 7 + j));
  }
  return file;
}

// A missing type or name yields a shared empty map, so callers can ask for its size without a
// check. Otherwise the reference points into the tree, which has to outlive it.
const ResourceLanguages& Only(const ResourceTree& tree, uint16_t type, uint16_t name) {
  static const ResourceLanguages none;
  auto names = tree.find(ResourceKey::Id(type));
  if (names == tree.end()) return none;
  auto languages = names->second.find(ResourceKey::Id(name));
  return languages == names->second.end() ? none : languages->second;
}

// Walks both trees in step, which works because equal trees iterate in the same order. Sizes are
// compared before each level is entered, so the second iterator cannot run past its end.
bool SameTree(const ResourceTree& a, const ResourceTree& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (!(i->first == j->first) || i->second.size() != j->second.size()) return false;
    for (auto k = i->second.begin(), l = j->second.begin(); k != i->second.end(); ++k, ++l) {
      if (!(k->first == l->first) || k->second.size() != l->second.size()) return false;
      for (auto m = k->second.begin(), n = l->second.begin(); m != k->second.end(); ++m, ++n)
        if (!(m->first == n->first) || m->second.data != n->second.data) return false;
    }
  }
  return true;
}

// The texts of a version resource, walked as Windows walks it: "Key=Value" per String block.
void CollectTexts(const std::vector<uint8_t>& data, size_t at, size_t end, std::vector<std::string>& texts) {
  // A block starts with three 16-bit fields: its length, its value's length and its type. A key in
  // UTF-16 follows.
  while (at + 6 <= end) {
    size_t length = LoadU16(data.data() + at);
    size_t valueLength = LoadU16(data.data() + at + 2);
    uint16_t type = LoadU16(data.data() + at + 4);
    // A length below 6 could stop the walk from advancing. A failed ASSERT returns from this call
    // alone, which is why the function is void.
    ASSERT_GE(length, 6u);
    ASSERT_LE(at + length, end);
    std::string key;
    size_t p = at + 6;
    for (; LoadU16(data.data() + p) != 0; p += 2) key += static_cast<char>(LoadU16(data.data() + p));
    // Skips the key's two-byte terminator and rounds up to a multiple of 4: p = 18 becomes 20.
    p = (p + 2 + 3) / 4 * 4;
    // Text blocks that carry a value are the String entries. StringFileInfo and the tables with an
    // eight-character language key are containers and are walked into below.
    if (type == 1 && valueLength > 0 && key != "StringFileInfo" && key.size() != 8) {
      std::string value;
      // For text the value length counts UTF-16 units including the terminator, which the loop
      // condition leaves out.
      for (size_t i = 0; i + 1 < valueLength; ++i) value += static_cast<char>(LoadU16(data.data() + p + 2 * i));
      texts.push_back(key + "=" + value);
    } else {
      // A binary value's length is in bytes, and its children follow after padding; a text
      // container has no value to skip.
      size_t children = type == 0 ? (p + valueLength + 3) / 4 * 4 : p;
      if (key == "VS_VERSION_INFO") EXPECT_EQ(LoadU32(data.data() + p), 0xFEEF04BDu);
      // Translation holds plain numbers, which would be misread as nested blocks.
      if (key != "Translation") CollectTexts(data, children, at + length, texts);
    }
    at = (at + length + 3) / 4 * 4;
  }
}

TEST(StubResources, TheRealStubsSectionReadsAndWritesBackTheSame) {
  std::vector<uint8_t> stub = BuiltStub();
  if (stub.empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  ResourceTree tree = ReadImageResources(stub);
  ASSERT_EQ(Only(tree, 24, 1).size(), 1u);  // the manifest, which declares system DPI awareness
  const std::vector<uint8_t>& manifest = Only(tree, 24, 1).begin()->second.data;
  EXPECT_NE(std::string(manifest.begin(), manifest.end()).find("WindowsSettings\">true</dpiAware>"), std::string::npos);
  // Resource data is addressed relative to the image, so writing and reading have to use the same
  // base address.
  std::vector<uint8_t> written = WriteResourceSection(tree, 0x21000);
  EXPECT_TRUE(SameTree(ReadResourceSection(written.data(), written.size(), 0x21000), tree));
}

TEST(StubResources, IconAndVersionReadBackFromTheBuiltInstaller) {
  std::vector<uint8_t> stub = BuiltStub();
  if (stub.empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  ResourceTree before = ReadImageResources(stub);
  StubBranding branding;
  branding.icon = ReadIconFile(IconFile({300, 1200, 5000}));
  VersionInfo info;
  ParseVersionNumbers("2.15.7", info.numbers);
  info.strings = {{"CompanyName", "Acme"}, {"ProductName", "Acme Editor"}, {"LegalCopyright", "(c) Acme"}};
  branding.version = WriteVersionResource(info);
  std::vector<uint8_t> branded = BrandStub(stub, branding);
  // The payload goes on after branding, because BrandStub refuses a stub with anything behind its
  // resource section.
  std::vector<uint8_t> installer = AppendPayloadSection(branded, std::vector<uint8_t>(4096, 1));

  PayloadLocation location;
  ASSERT_EQ(FindPayloadSection(installer.data(), static_cast<int32_t>(installer.size()), location), 0);
  EXPECT_EQ(location.payloadFileOffset % kPayloadAlignment, 0u);
  ResourceTree after = ReadImageResources(installer);

  // The icon group lists the three images, stored under new numbers in place of the stub's.
  const ResourceNames& groups = after.at(ResourceKey::Id(kResourceGroupIcon));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.begin()->first, before.at(ResourceKey::Id(kResourceGroupIcon)).begin()->first);
  const std::vector<uint8_t>& group = groups.begin()->second.begin()->second.data;
  // A group entry takes 14 bytes against 16 in the icon file, as a two-byte image number replaces
  // the four-byte file offset. Three images make 6 + 42 = 48 bytes.
  ASSERT_EQ(group.size(), 6u + 14 * 3);
  EXPECT_EQ(LoadU16(group.data() + 4), 3);
  const ResourceNames& icons = after.at(ResourceKey::Id(kResourceIcon));
  // Exactly three images means that the stub's own icons are gone, not merely unreferenced.
  EXPECT_EQ(icons.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const uint8_t* entry = group.data() + 6 + 14 * i;
    EXPECT_EQ(entry[0], branding.icon[i].width);
    EXPECT_EQ(LoadU32(entry + 8), branding.icon[i].bytes.size());
    // The number at the end of the entry leads to the image; at() throws if the group names one
    // that is not there.
    const ResourceLanguages& image = icons.at(ResourceKey::Id(LoadU16(entry + 12)));
    EXPECT_EQ(image.begin()->second.data, branding.icon[i].bytes) << i;
  }

  // The version resource's numbers and texts.
  const std::vector<uint8_t>& version = Only(after, kResourceVersion, 1).at(ResourceKey::Id(0x0409)).data;
  // The fixed part begins at 40: a 6-byte block header and the 32 bytes of "VS_VERSION_INFO" with
  // its terminator give 38, rounded up to 40. Major and minor share one 32-bit value, so 2.15 is
  // 0x0002000F.
  EXPECT_EQ(LoadU32(version.data() + 40 + 8), (2u << 16) | 15u);  // dwFileVersionMS
  EXPECT_EQ(LoadU32(version.data() + 40 + 12), 7u << 16);
  std::vector<std::string> texts;
  CollectTexts(version, 0, version.size(), texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"CompanyName=Acme", "ProductName=Acme Editor", "LegalCopyright=(c) Acme"}));

  // Everything else is as the stub had it: dialogs, manifest.
  for (const auto& type : before) {
    if (type.first == ResourceKey::Id(kResourceIcon) || type.first == ResourceKey::Id(kResourceGroupIcon)) continue;
    // Wraps the single type in two one-entry trees so that SameTree can compare them.
    ResourceTree one{{type.first, type.second}}, other{{type.first, after.at(type.first)}};
    EXPECT_TRUE(SameTree(one, other)) << "type " << type.first.id;
  }

  // The headers follow: the resource section's sizes, the image size, and the room for one more section.
  size_t pe = LoadU32(branded.data() + kPeOffsetField);
  EXPECT_EQ(LoadU32(branded.data() + pe + kPeSizeOfImage) % 0x1000, 0u);
  // Subtracting 1 turns the strict comparison into "not smaller than the stub's image size".
  EXPECT_GT(LoadU32(branded.data() + pe + kPeSizeOfImage), LoadU32(stub.data() + pe + kPeSizeOfImage) - 1);
  EXPECT_EQ(branded.size() % LoadU32(branded.data() + pe + kPeFileAlignment), 0u);
}

TEST(StubResources, NothingAskedForLeavesTheStubAlone) {
  std::vector<uint8_t> stub = BuiltStub();
  if (stub.empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  EXPECT_EQ(BrandStub(stub, StubBranding()), stub);
}

// An icon for a stub without resources is an error, while a version alone returns that stub
// unchanged. These checks come before the skip, so they run even when the real stub is not built.
TEST(StubResources, StubsThatCannotTakeAnIconAreRefused) {
  StubBranding icon;
  icon.icon = ReadIconFile(IconFile({10}));
  StubBranding version;
  version.version = {1, 2, 3, 4};
  std::vector<uint8_t> bare = MakeTestStub(4);  // no resource section
  EXPECT_THROW(BrandStub(bare, icon), std::runtime_error);
  EXPECT_EQ(BrandStub(bare, version), bare);
  std::vector<uint8_t> stub = BuiltStub();
  if (stub.empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  std::vector<uint8_t> trailing(stub);
  trailing.resize(stub.size() + 0x200, 0);  // something after the resource section
  EXPECT_THROW(BrandStub(trailing, icon), std::runtime_error);
  std::vector<uint8_t> damaged(stub);
  size_t pe = LoadU32(stub.data() + kPeOffsetField);
  // The optional header starts 24 bytes after the PE signature, its data directories 96 bytes
  // further in a 32-bit image. Entries take 8 bytes and resources are the third, hence 16.
  uint32_t rsrcRva = LoadU32(stub.data() + pe + 24 + 96 + 16);
  PutU32(damaged, pe + 24 + 96 + 16, rsrcRva + 0x10);  // directory not at the section
  EXPECT_THROW(BrandStub(damaged, icon), std::runtime_error);
}

TEST(IconFileReader, RefusesWhatIsNoIcon) {
  // The unmodified file is accepted first, so each refusal below comes from the one change made to
  // its copy.
  std::vector<uint8_t> good = IconFile({10, 20});
  EXPECT_EQ(ReadIconFile(good).size(), 2u);
  std::vector<uint8_t> cursor(good), empty(good), outside(good), zeroSize(good);
  PutU16(cursor, 2, 2);
  PutU16(empty, 4, 0);
  // This is the second entry's offset field. Added to the image's 20 bytes in 32 bits, the offset
  // would wrap to 4 and pass a naive end check.
  PutU32(outside, 6 + 16 + 12, 0xFFFFFFF0u);
  PutU32(zeroSize, 6 + 8, 0);
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"a cursor", cursor}, {"no images", empty}, {"an image past the end", outside},
      {"an empty image", zeroSize}, {"cut in its directory", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"a bitmap", std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& test : cases) EXPECT_THROW(ReadIconFile(test.second), std::runtime_error) << test.first;
}

// Reading stops at the first character that fits no number, so "1.2.3-beta" keeps 1, 2, 3 and "v2"
// gives zeros. Parts beyond the fourth are dropped, and a part too large for 16 bits is capped at
// 65535.
TEST(VersionNumbers, FromTheVersionText) {
  const std::pair<const char*, std::vector<uint16_t>> cases[] = {
      {"2.15", {2, 15, 0, 0}},       {"1.2.3.4", {1, 2, 3, 4}},      {"1.2.3-beta", {1, 2, 3, 0}},
      {"5.1.2600.0.9", {5, 1, 2600, 0}}, {"70000.1", {65535, 1, 0, 0}}, {"v2", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},            {"3.", {3, 0, 0, 0}},
  };
  for (const auto& test : cases) {
    // Left uninitialized on purpose of the check: parts missing from the text have to be set to 0
    // by the parser itself.
    uint16_t numbers[4];
    ParseVersionNumbers(test.first, numbers);
    EXPECT_EQ(std::vector<uint16_t>(numbers, numbers + 4), test.second) << test.first;
  }
}

}  // namespace
