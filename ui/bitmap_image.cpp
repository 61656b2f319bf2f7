// bitmap_image.cpp: parsing a bitmap's header and laying out its file.
#include "ui/bitmap_image.h"

#include "core/little_endian.h"

namespace {

const int32_t kCoreHeader = 12;
const int32_t kInfoHeader = 40;
const int32_t kBitFieldsHeader = 52;
const int32_t kBitFieldsCompression = 3;

int32_t PaletteSizeFor(uint16_t bitCount) { return bitCount < 16 ? (1 << bitCount) : 0; }

const int32_t kUncompressed = 0;

// The bytes the drawing reads after the pixel offset: whole rows for uncompressed pictures and bit
// fields, the declared image size for compressed ones; -1 when a compressed picture declares none,
// since its decoder would then have no end but the one its data claims.
int64_t PixelBytesNeeded(int32_t width, int32_t height, uint16_t bitCount, int32_t compression, int32_t imageSize) {
  if (compression != kUncompressed && compression != kBitFieldsCompression) return imageSize > 0 ? imageSize : -1;
  int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
  int64_t rowBytes = (static_cast<int64_t>(width < 0 ? -static_cast<int64_t>(width) : width) * bitCount + 31) / 32 * 4;
  return rows * rowBytes;
}

}  // namespace

void BitmapImage::Clear() {
  ClearHeader();
  data.Clear();
}

void BitmapImage::ClearHeader() {
  width = height = colorCount = entrySize = pixelOffset = 0;
  bitCount = 0;
}

bool BitmapImage::LoadFromBytes(const void* bytes, int32_t n) {
  Clear();
  if (bytes == nullptr || n <= 0 || !data.SetBytes(bytes, n)) return false;
  return Parse();
}

bool BitmapImage::Parse() {
  ClearHeader();
  int32_t length = data.Length();
  if (length <= kCoreHeader) return false;
  const char* header = data.Data();
  int32_t headerSize = static_cast<int32_t>(LoadU32(header));
  int32_t compression = 0;
  int32_t imageSize = 0;
  if (headerSize == kCoreHeader) {
    width = LoadU16(header + 4);
    height = LoadU16(header + 6);
    bitCount = LoadU16(header + 10);
    colorCount = PaletteSizeFor(bitCount);
    entrySize = 3;
  } else if (headerSize == kInfoHeader && length >= kInfoHeader) {
    width = static_cast<int32_t>(LoadU32(header + 4));
    height = static_cast<int32_t>(LoadU32(header + 8));
    bitCount = LoadU16(header + 14);
    colorCount = static_cast<int32_t>(LoadU32(header + 32));
    if (colorCount == 0) colorCount = PaletteSizeFor(bitCount);
    entrySize = 4;
    compression = static_cast<int32_t>(LoadU32(header + 16));
    imageSize = static_cast<int32_t>(LoadU32(header + 20));
    if (compression == kBitFieldsCompression) headerSize = kBitFieldsHeader;
  } else {
    return false;
  }
  int64_t offset = headerSize + static_cast<int64_t>(entrySize) * colorCount;
  // A header that claims more palette or pixels than the data holds would send the drawing past
  // the buffer: such a picture is treated as absent.
  int64_t pixelBytes = PixelBytesNeeded(width, height, bitCount, compression, imageSize);
  if (colorCount < 0 || offset > length || pixelBytes < 0 || pixelBytes > length - offset) {
    ClearHeader();
    return false;
  }
  pixelOffset = static_cast<int32_t>(offset);
  return width != 0;
}

String BitmapImage::FileBytes() const {
  String file;
  if (!HasPicture()) return file;
  char* header = file.Resize(kFileHeaderSize);
  header[0] = 'B';
  header[1] = 'M';
  file.SetInt32(2, data.Length() + kFileHeaderSize);
  file.SetInt32(6, 0);
  file.SetInt32(10, pixelOffset + kFileHeaderSize);
  file.Append(data);
  return file;
}
