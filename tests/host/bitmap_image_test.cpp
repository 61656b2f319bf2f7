// bitmap_image_test.cpp: header parsing and the file layout of in-memory bitmaps.
#include "ui/bitmap_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Puts bitmaps together in memory, field by field and lowest byte first, and checks what
// BitmapImage reads from them, which ones it refuses and what file it makes of them. InfoPicture
// builds a well-formed picture with a 40-byte header; tests then spoil one field through Put32 or
// change the length. The older 12-byte header is laid out by hand. Offsets follow the Windows
// bitmap headers.
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// An info-header picture with room for its palette and pixels.
std::vector<uint8_t> InfoPicture(int32_t width, int32_t height, uint16_t bits, uint32_t colours,
                                 uint32_t compression = 0) {
  // A declared colour count wins; without one, depths below 16 bits get the full 2^bits entries
  // and the others none.
  int32_t palette = colours ? colours : (bits < 16 ? 1 << bits : 0);
  // Compression 3 puts three 4-byte colour masks behind the 40-byte header, 52 bytes in all; the
  // size field itself still says 40.
  int32_t header = compression == 3 ? 52 : 40;
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which take 8 words or 32 bytes.
  size_t rowBytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  // The bytes start as zeros, so fields not set below, such as the image size at offset 20, are 0.
  std::vector<uint8_t> bytes(header + 4 * palette + rowBytes * height);
  Put32(bytes, 0, 40);
  Put32(bytes, 4, width);
  Put32(bytes, 8, height);
  Put16(bytes, 12, 1);
  Put16(bytes, 14, bits);
  Put32(bytes, 16, compression);
  Put32(bytes, 32, colours);
  return bytes;
}

}  // namespace

TEST(BitmapImage, InfoHeaders) {
  struct Case { uint16_t bits; uint32_t colours, compression; int32_t colourCount, pixelOffset; };
  const Case cases[] = {
      {24, 0, 0, 0, 40},       // no palette
      {8, 0, 0, 256, 1064},    // 2^8 entries of 4 bytes
      {8, 16, 0, 16, 104},     // the declared count wins
      {32, 0, 3, 0, 52},       // bit fields count as a 52-byte header
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = InfoPicture(10, 4, c.bits, c.colours, c.compression);
    BitmapImage image;
    ASSERT_TRUE(image.LoadFromBytes(bytes.data(), static_cast<int32_t>(bytes.size()))) << c.bits;
    EXPECT_EQ(10, image.Width());
    EXPECT_EQ(4, image.Height());
    EXPECT_EQ(c.colourCount, image.ColorCount());
    EXPECT_EQ(4, image.EntrySize());
    EXPECT_EQ(c.pixelOffset, image.PixelOffset());
  }
}

TEST(BitmapImage, CoreHeader) {
  // The header's 12 bytes, 16 palette entries of 3 bytes and 3 rows of 4 bytes: 7 pixels of 4 bits
  // are 28 bits, padded to 32.
  std::vector<uint8_t> bytes(12 + 3 * 16 + 4 * 3);
  Put32(bytes, 0, 12);
  Put16(bytes, 4, 7);
  Put16(bytes, 6, 3);
  Put16(bytes, 10, 4);
  BitmapImage image;
  ASSERT_TRUE(image.LoadFromBytes(bytes.data(), static_cast<int32_t>(bytes.size())));
  EXPECT_EQ(7, image.Width());
  EXPECT_EQ(16, image.ColorCount());
  EXPECT_EQ(3, image.EntrySize());
  EXPECT_EQ(12 + 48, image.PixelOffset());
}

TEST(BitmapImage, BadHeadersMeanNoPicture) {
  std::vector<uint8_t> unknown = InfoPicture(10, 4, 24, 0);
  // A header size of 108 is neither the 12 nor the 40 that the reader takes.
  Put32(unknown, 0, 108);
  std::vector<uint8_t> shortPixels = InfoPicture(10, 4, 24, 0);
  // One byte less than the 4 rows of 32 bytes need.
  shortPixels.resize(shortPixels.size() - 1);
  std::vector<uint8_t> hugePalette = InfoPicture(10, 4, 8, 0);
  // 0x40000000 entries of 4 bytes are 2^32 bytes, which wraps to 0 in 32 bits, so a plain 32-bit
  // product would look harmless.
  Put32(hugePalette, 32, 0x40000000);
  std::vector<uint8_t> hugeSize = InfoPicture(10, 4, 24, 0);
  // The row size for this width does not fit in 32 bits either.
  Put32(hugeSize, 4, 0x7FFFFFFF);
  // The length of run-length pixels cannot be worked out from width and height, so it must be
  // declared; here that field is 0.
  std::vector<uint8_t> runLengthWithoutSize = InfoPicture(10, 4, 8, 0, 1);
  std::vector<uint8_t> runLengthPastTheData = InfoPicture(10, 4, 8, 0, 1);
  // Declares 1,000 bytes where 48 follow the palette.
  Put32(runLengthPastTheData, 20, 1000);
  const std::vector<uint8_t>* cases[] = {&unknown,     &shortPixels,          &hugePalette,
                                         &hugeSize,    &runLengthWithoutSize, &runLengthPastTheData};
  for (const std::vector<uint8_t>* bytes : cases) {
    BitmapImage image;
    EXPECT_FALSE(image.LoadFromBytes(bytes->data(), static_cast<int32_t>(bytes->size())));
    EXPECT_FALSE(image.HasPicture());
  }
  BitmapImage image;
  EXPECT_FALSE(image.LoadFromBytes(nullptr, 100));
  EXPECT_FALSE(image.LoadFromBytes(unknown.data(), 0));
  EXPECT_FALSE(image.LoadFromBytes(unknown.data(), 12));  // must hold more than 12 bytes
}

TEST(BitmapImage, RunLengthPictureWithinItsDeclaredSize) {
  std::vector<uint8_t> bytes = InfoPicture(10, 4, 8, 0, 1);  // 40 + 1,024 palette + 48 bytes
  // Exactly the 4 rows of 12 bytes that are there, so the limit itself is accepted.
  Put32(bytes, 20, 48);
  BitmapImage image;
  EXPECT_TRUE(image.LoadFromBytes(bytes.data(), static_cast<int32_t>(bytes.size())));
  EXPECT_EQ(1064, image.PixelOffset());
}

TEST(BitmapImage, FileLayout) {
  std::vector<uint8_t> bytes = InfoPicture(250, 1, 24, 0);
  bytes.resize(1000);  // 40 + 752 pixel bytes, padded to 1,000
  BitmapImage image;
  ASSERT_TRUE(image.LoadFromBytes(bytes.data(), 1000));
  String file = image.FileBytes();
  ASSERT_EQ(1014, file.Length());
  EXPECT_EQ('B', file.CharAt(0));
  EXPECT_EQ('M', file.CharAt(1));
  // The file header takes 14 bytes: the whole file's size at 2, zeros at 6, and at 10 the pixel
  // offset counted from the file's start, 14 + 40 = 54.
  EXPECT_EQ(1014, file.GetInt32(2));
  EXPECT_EQ(0, file.GetInt32(6));
  EXPECT_EQ(54, file.GetInt32(10));
  EXPECT_EQ(0, memcmp(file.Data() + 14, bytes.data(), 1000));
  // Without a picture there is no file, not even a bare header.
  EXPECT_EQ(0, BitmapImage().FileBytes().Length());
}
