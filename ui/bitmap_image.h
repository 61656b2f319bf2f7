// bitmap_image.h: a device-independent bitmap held in memory: the header, the palette and the
// pixels exactly as in a bitmap file after its 14-byte file header. Parsing and the file layout are
// portable; reading and writing files and drawing are the Win32 layer's (bitmap_image_win32.cpp).
#ifndef UI_BITMAP_IMAGE_H
#define UI_BITMAP_IMAGE_H

#include <stdint.h>

#include "core/string.h"
#include "ui/background_geometry.h"

struct HDC__;

class BitmapImage {
 public:
  static const int32_t kFileHeaderSize = 14;

  // Takes a copy of `n` bytes laid out as `data` and parses the header. False, and no picture,
  // when `bytes` is null, `n` <= 0, memory runs out or the header is of an unsupported kind.
  bool LoadFromBytes(const void* bytes, int32_t n);
  // Parses the header already in `data`: a 12-byte core header or a 40-byte info header (52 with
  // bit fields). False, and no picture, for anything else or a header longer than the data.
  bool Parse();
  // Reads a bitmap file: the path is made absolute against the program's directory and given the
  // extension "bmp" when it has none. False, and no picture, when it cannot be read or parsed.
  bool LoadFromFile(const char* path);
  // The whole file: "BM", the file size, two zero words, the pixel offset + 14, then `data`.
  // Empty when there is no picture.
  String FileBytes() const;
  // Writes FileBytes() to `path`, creating or replacing it; false when there is no picture.
  bool SaveToFile(const char* path) const;
  void Clear();
  // Draws the whole picture stretched into `box` with a plain copy; nothing without a picture.
  void Draw(HDC__* device, PixelBox box) const;

  bool HasPicture() const { return width != 0; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  uint16_t BitCount() const { return bitCount; }
  int32_t ColorCount() const { return colorCount; }
  int32_t EntrySize() const { return entrySize; }
  int32_t PixelOffset() const { return pixelOffset; }
  const String& Data() const { return data; }

 private:
  // No picture: every header field 0 (the data stay).
  void ClearHeader();

  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
  int32_t colorCount = 0;
  int32_t entrySize = 0;
  int32_t pixelOffset = 0;
  String data;
};

#endif
