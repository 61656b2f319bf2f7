// builder/version_resource.cpp: VS_VERSIONINFO blocks: length, value length, type (0 binary, 1
// text), a key in UTF-16, padding to 32 bits, the value, padding, then the child blocks.
#include "builder/version_resource.h"

#include "builder/byte_append.h"
#include "core/little_endian.h"

namespace {

// Turns four version numbers and a list of key and value texts into the nested blocks of a version
// resource. WriteVersionResource builds a tree of Block records from the inside out, texts under
// one branch and the language pair under the other, and WriteBlock then writes it depth first into
// one buffer. ParseVersionNumbers stands apart from that path: it turns a version text into the
// four numbers that FixedInfo later packs.
const uint32_t kFixedSignature = 0xFEEF04BDu;
const uint32_t kFixedStructVersion = 0x00010000u;
const uint32_t kFileFlagsMask = 0x3F;
const uint32_t kFileOsWindows32 = 0x00040004u;  // VOS_NT_WINDOWS32
const uint32_t kFileTypeApplication = 1;        // VFT_APP

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    uint32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    // The bound on i + k keeps a sequence cut off at the end of the text from being read past its
    // last byte.
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    if (point >= 0x10000) {
      // U+1F600 leaves 0xF600 here: the upper ten bits give 0xD83D, the lower ten 0xDE00.
      point -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (point >> 10));
      out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    } else {
      out += static_cast<char16_t>(point);
    }
  }
  return out;
}

void AppendText(std::vector<uint8_t>& out, const std::u16string& text) {
  for (char16_t c : text) Append16(out, c);
  Append16(out, 0);
}

void Pad(std::vector<uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

struct Block {
  std::u16string key;
  uint16_t type = 1;
  uint16_t valueLength = 0;  // bytes for a binary value, characters with the zero for a text
  std::vector<uint8_t> value;
  std::vector<Block> children;
};

// Padding follows offsets in `out`, so the root has to start at a multiple of four. The padding
// before a child falls inside its parent's length but outside the child's own.
void WriteBlock(const Block& block, std::vector<uint8_t>& out) {
  Pad(out);
  size_t start = out.size();
  Append16(out, 0);
  Append16(out, block.valueLength);
  Append16(out, block.type);
  AppendText(out, block.key);
  Pad(out);
  out.insert(out.end(), block.value.begin(), block.value.end());
  for (const Block& child : block.children) WriteBlock(child, out);
  // The length is known only once the children are written, so it replaces the zero stored at
  // `start`. "Translation" takes 6 header bytes, 24 for the key, 2 of padding and 4 of value: 36.
  StoreU16(out.data() + start, static_cast<uint16_t>(out.size() - start));
}

Block TextBlock(const std::string& key, const std::string& value) {
  Block block;
  block.key = Utf16(key);
  std::u16string text = Utf16(value);
  AppendText(block.value, text);
  block.valueLength = static_cast<uint16_t>(text.size() + 1);
  return block;
}

std::vector<uint8_t> FixedInfo(const uint16_t numbers[4]) {
  std::vector<uint8_t> fixed;
  // Two numbers share a word, the first in the upper half: 2.15 becomes 0x0002000F.
  uint32_t high = (static_cast<uint32_t>(numbers[0]) << 16) | numbers[1];
  uint32_t low = (static_cast<uint32_t>(numbers[2]) << 16) | numbers[3];
  for (uint32_t word : {kFixedSignature, kFixedStructVersion, high, low, high, low, kFileFlagsMask, 0u,
                        kFileOsWindows32, kFileTypeApplication, 0u, 0u, 0u})
    Append32(fixed, word);
  return fixed;
}

}  // namespace

void ParseVersionNumbers(const std::string& text, uint16_t numbers[4]) {
  for (int i = 0; i < 4; ++i) numbers[i] = 0;
  size_t at = 0;
  for (int part = 0; part < 4 && at < text.size() && text[at] >= '0' && text[at] <= '9'; ++part) {
    uint32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      value = value * 10 + static_cast<uint32_t>(text[at] - '0');
      // Clamping after each digit also keeps the next multiplication far below the 32-bit limit,
      // however long the digit run.
      if (value > 65535) value = 65535;
    }
    numbers[part] = static_cast<uint16_t>(value);
    if (at >= text.size() || text[at] != '.') break;
    ++at;
  }
}

std::vector<uint8_t> WriteVersionResource(const VersionInfo& info) {
  Block table;
  // Must agree with the two constants, in hexadecimal: 0x0409, then 1200 as 04B0.
  table.key = u"040904B0";  // kVersionLanguage, kVersionCodePage
  for (const auto& text : info.strings) table.children.push_back(TextBlock(text.first, text.second));
  Block strings;
  strings.key = u"StringFileInfo";
  // push_back copies the block, so `table` has to be complete by now.
  strings.children.push_back(table);

  Block translation;
  translation.key = u"Translation";
  translation.type = 0;
  translation.valueLength = 4;
  Append16(translation.value, kVersionLanguage);
  Append16(translation.value, kVersionCodePage);
  Block variables;
  variables.key = u"VarFileInfo";
  variables.children.push_back(translation);

  Block root;
  root.key = u"VS_VERSION_INFO";
  root.type = 0;
  root.value = FixedInfo(info.numbers);
  root.valueLength = static_cast<uint16_t>(root.value.size());
  root.children = {strings, variables};
  std::vector<uint8_t> out;
  WriteBlock(root, out);
  return out;
}
