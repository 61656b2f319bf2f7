// builder/icon_file.cpp: the .ico directory (6 bytes, then 16 per image) and the group resource
// (the same, 14 bytes per image, a resource number instead of the file offset).
#include "builder/icon_file.h"

#include <stdexcept>

#include "builder/byte_append.h"
#include "core/little_endian.h"

namespace {

// Splits an icon file into its images and builds the matching group resource. ReadIconFile checks
// the directory and each image's range before copying, and GroupIconResource writes the same image
// descriptions with resource numbers in place of file offsets. The caller must store the images
// under those numbers in the same order.
const size_t kIconHeaderSize = 6;
const size_t kIconEntrySize = 16;
const size_t kGroupEntrySize = 14;
const uint16_t kIconType = 1;

[[noreturn]] void NotAnIcon(const std::string& why) { throw std::runtime_error("not an icon file: " + why); }

}  // namespace

std::vector<IconImage> ReadIconFile(const std::vector<uint8_t>& bytes) {
  // The length test comes first, so the two loads never read past a short file.
  if (bytes.size() < kIconHeaderSize || LoadU16(bytes.data()) != 0 || LoadU16(bytes.data() + 2) != kIconType)
    NotAnIcon("it does not begin with an icon directory");
  size_t count = LoadU16(bytes.data() + 4);
  if (count == 0) NotAnIcon("it holds no image");
  if (kIconHeaderSize + kIconEntrySize * count > bytes.size()) NotAnIcon("its directory is cut short");
  std::vector<IconImage> images;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes.data() + kIconHeaderSize + kIconEntrySize * i;
    IconImage image;
    image.width = entry[0];
    image.height = entry[1];
    image.colors = entry[2];
    image.planes = LoadU16(entry + 4);
    image.bitCount = LoadU16(entry + 6);
    uint32_t size = LoadU32(entry + 8);
    uint32_t offset = LoadU32(entry + 12);
    // Subtracting after the offset test avoids an overflowing sum. In a 100-byte file, offset 90
    // leaves 10 bytes, so a size of 20 is refused.
    if (size == 0 || offset > bytes.size() || size > bytes.size() - offset)
      NotAnIcon("image " + std::to_string(i + 1) + " lies outside the file");
    image.bytes.assign(bytes.begin() + offset, bytes.begin() + offset + size);
    images.push_back(image);
  }
  return images;
}

// Three images with firstId 1 get numbers 1, 2 and 3, in a resource of 6 + 3 * 14 = 48 bytes.
std::vector<uint8_t> GroupIconResource(const std::vector<IconImage>& images, uint16_t firstId) {
  std::vector<uint8_t> group;
  Append16(group, 0);
  Append16(group, kIconType);
  Append16(group, static_cast<uint16_t>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    // The fourth byte is reserved in the icon format and stays zero.
    group.insert(group.end(), {image.width, image.height, image.colors, 0});
    Append16(group, image.planes);
    Append16(group, image.bitCount);
    Append32(group, static_cast<uint32_t>(image.bytes.size()));
    Append16(group, static_cast<uint16_t>(firstId + i));
  }
  return group;
}
