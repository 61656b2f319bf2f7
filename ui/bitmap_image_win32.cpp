// bitmap_image_win32.cpp: reading and writing bitmap files and drawing a picture.
#include "ui/bitmap_image.h"

#include <windows.h>

#include "core/disk_file.h"
#include "core/file_utils.h"
#include "core/own_path.h"
#include "core/path_text.h"

// Loads a bitmap file into `data` without its 14-byte file header, and draws or writes back the
// picture held there. Loading clears the old picture first and leaves the header fields to
// Parse(), so a failure before that point has no picture to show. SaveToFile and Draw do nothing
// until a parse has set a width.
bool BitmapImage::LoadFromFile(const char* path) {
  Clear();
  String name(path);
  MakeAbsoluteToOwnDirectory(name);
  AddExtensionIfNone(name, "bmp");
  DiskFile file;
  if (file.Open(name, DiskFile::kReadExisting) != kFileOpened) return false;
  char header[kFileHeaderSize];
  if (!file.ReadBlock(header, kFileHeaderSize) || header[0] != 'B' || header[1] != 'M') return false;
  // Little-endian; for example, bytes 36 04 01 00 give 66614, so 66600 bytes follow the file
  // header.
  int32_t declared = static_cast<int32_t>(static_cast<uint8_t>(header[2]) | static_cast<uint8_t>(header[3]) << 8 |
                                          static_cast<uint8_t>(header[4]) << 16 |
                                          static_cast<uint32_t>(static_cast<uint8_t>(header[5])) << 24);
  int32_t n = declared - kFileHeaderSize;
  if (n <= 0 || data.TryResize(n) == nullptr) return false;
  if (!file.ReadBlock(data.Data(), n)) {
    data.Clear();
    return false;
  }
  file.Close();
  return Parse();
}

bool BitmapImage::SaveToFile(const char* path) const {
  if (!HasPicture()) return false;
  return WriteFileFromBytes(String(path), FileBytes());
}

void BitmapImage::Draw(HDC__* device, PixelBox box) const {
  if (!HasPicture()) return;
  const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(data.Data());
  // A negative height marks rows stored top-down; the source rectangle needs the row count.
  int32_t pictureHeight = height < 0 ? -height : height;
  SetStretchBltMode(device, COLORONCOLOR);
  StretchDIBits(device, box.x, box.y, box.width, box.height, 0, 0, width, pictureHeight,
                data.Data() + pixelOffset, info, DIB_RGB_COLORS, SRCCOPY);
}
