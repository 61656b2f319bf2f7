// tests/host/pe_test_util.h: small 32-bit PE images for the payload tests, and the real stub when
// the Win32 build has made one.
#ifndef TESTS_HOST_PE_TEST_UTIL_H
#define TESTS_HOST_PE_TEST_UTIL_H

#include <stdint.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/format.h"
#include "core/little_endian.h"
#include "resources/stub_mark.h"

const uint32_t kTestPeOffset = 0x80;
const uint32_t kTestTableOffset = kTestPeOffset + 24 + 0xE0;

inline void PutU32(std::vector<uint8_t>& image, size_t offset, uint32_t value) { StoreU32(image.data() + offset, value); }
inline void PutU16(std::vector<uint8_t>& image, size_t offset, uint16_t value) { StoreU16(image.data() + offset, value); }

// A PE32 image with `sectionCount` sections of one file-alignment unit each, holding a byte pattern.
// `headersSize` is SizeOfHeaders (the first section's raw data starts there).
inline std::vector<uint8_t> MakeTestStub(int sectionCount, uint32_t fileAlignment = 0x200,
                                         uint32_t sectionAlignment = 0x1000, uint32_t headersSize = 0x400) {
  std::vector<uint8_t> image(headersSize + sectionCount * fileAlignment, 0);
  image[0] = 'M';
  image[1] = 'Z';
  PutU32(image, kPeOffsetField, kTestPeOffset);
  PutU32(image, kTestPeOffset, 0x00004550);
  PutU16(image, kTestPeOffset + 4, 0x14C);
  PutU16(image, kTestPeOffset + kPeSectionCount, static_cast<uint16_t>(sectionCount));
  PutU16(image, kTestPeOffset + kPeOptionalHeaderSize, 0xE0);
  PutU16(image, kTestPeOffset + kPeOptionalHeader, 0x10B);
  PutU32(image, kTestPeOffset + kPeSizeOfInitializedData, sectionCount * fileAlignment);
  PutU32(image, kTestPeOffset + kPeSectionAlignment, sectionAlignment);
  PutU32(image, kTestPeOffset + kPeFileAlignment, fileAlignment);
  PutU32(image, kTestPeOffset + kPeSizeOfImage, sectionAlignment * (sectionCount + 1));
  PutU32(image, kTestPeOffset + kPeSizeOfHeaders, headersSize);
  for (int i = 0; i < sectionCount; ++i) {
    size_t entry = kTestTableOffset + kSectionEntrySize * i;
    std::string name = ".sec" + std::to_string(i);
    memcpy(image.data() + entry, name.data(), name.size());
    PutU32(image, entry + kEntryVirtualSize, fileAlignment - 16);
    PutU32(image, entry + kEntryVirtualAddress, sectionAlignment * (i + 1));
    PutU32(image, entry + kEntryRawSize, fileAlignment);
    PutU32(image, entry + kEntryRawPointer, headersSize + fileAlignment * i);
    for (uint32_t j = 0; j < fileAlignment; ++j) image[headersSize + fileAlignment * i + j] = static_cast<uint8_t>(i * 31 + j);
  }
  return image;
}

// `image` (from MakeTestStub) with the stub's mark written into its last section, so the builder
// takes it for a stub of ours.
inline std::vector<uint8_t> WithStubMark(std::vector<uint8_t> image) {
  const char mark[] = XARU_STUB_MARK;
  uint32_t count = LoadU16(image.data() + kTestPeOffset + kPeSectionCount);
  size_t entry = kTestTableOffset + kSectionEntrySize * (count - 1);
  memcpy(image.data() + LoadU32(image.data() + entry + kEntryRawPointer), mark, sizeof mark - 1);
  return image;
}

// The Win32 build's stub, or an empty vector when it has not been built.
inline std::vector<uint8_t> BuiltStub() {
  std::string source = __FILE__;
  std::string root = source.substr(0, source.rfind("/tests/host/"));
  std::ifstream file(root + "/build/win32/xaru.exe", std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

#endif
