// builder/icon_file.h: an .ico file's images, and the icon-group resource that lists them.
#ifndef BUILDER_ICON_FILE_H
#define BUILDER_ICON_FILE_H

#include <stdint.h>

#include <string>
#include <vector>

struct IconImage {
  uint8_t width = 0;   // 0 stands for 256
  uint8_t height = 0;
  uint8_t colors = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  std::vector<uint8_t> bytes;  // the image as the file holds it (a DIB, or PNG for large sizes)
};

// Every image of the .ico file `bytes`. Throws std::runtime_error naming what is wrong (not an
// icon file, no image, an image outside the file).
std::vector<IconImage> ReadIconFile(const std::vector<uint8_t>& bytes);

// The RT_GROUP_ICON resource for `images`, stored as RT_ICON resources `firstId`, `firstId` + 1, ...
std::vector<uint8_t> GroupIconResource(const std::vector<IconImage>& images, uint16_t firstId);

#endif
