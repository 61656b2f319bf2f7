// tests/host/archive_header_test.cpp: the header checks with each of their codes, on sections the
// builder's header writer makes.
#include "archive/archive_header.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "archive/format.h"
#include "builder/header_writer.h"
#include "tests/host/string_test_util.h"

namespace {

// Starts from one good payload section made by the builder's writer, changes a single thing in it
// and compares the code the stub's parser returns. GoodFields and GoodSection supply the base,
// WithWord overwrites one header word, and Parse puts a cursor over the bytes. The death test goes
// another way: it loads the shared PayloadCursor, since ReadArchiveHeader takes no cursor and ends
// the process on a fault. The offsets in the tests count on these two blocks being 8 and 4 bytes
// long.
const std::vector<uint8_t> kSettings = {'s', 'e', 't', 't', 'i', 'n', 'g', 's'};
const std::vector<uint8_t> kData = {'d', 'a', 't', 'a'};

// The sizes add up to dataSize, 3 + 1 = 4. The file count and settings size are not set here: the
// section builder fills them in, as ReadsAGoodHeader shows with 2 and 8.
ArchiveHeaderFields GoodFields() {
  ArchiveHeaderFields fields;
  fields.settingsKey = 0x11111111;
  fields.dataSize = 4;
  fields.dataChecksum = 0x22222222;
  fields.fileSizes = {3, 1};
  return fields;
}

std::vector<uint8_t> GoodSection() { return BuildPayloadSection(GoodFields(), kSettings, kData.data(), kData.size()); }

// A fresh cursor per call starts at offset 0, so no case inherits the position another one left.
int32_t Parse(const std::vector<uint8_t>& section, ArchiveHeader& header) {
  SectionCursor cursor;
  cursor.Reset(section.data(), static_cast<int32_t>(section.size()));
  return ParseArchiveHeader(cursor, header);
}

int32_t Parse(const std::vector<uint8_t>& section) {
  ArchiveHeader header;
  return Parse(section, header);
}

// The good section with header word `index` replaced.
std::vector<uint8_t> WithWord(int index, uint32_t value) {
  std::vector<uint8_t> section = GoodSection();
  // Words are stored lowest byte first, so index 2 covers offsets 8 to 11. Nothing else is
  // adjusted to match the new value.
  for (int i = 0; i < 4; ++i) section[4 * index + i] = static_cast<uint8_t>(value >> (8 * i));
  return section;
}

TEST(ArchiveHeader, ReadsAGoodHeader) {
  std::vector<uint8_t> section = GoodSection();
  ArchiveHeader header;
  ASSERT_EQ(Parse(section, header), kHeaderValid);
  EXPECT_EQ(header.builderVersion, 1600u);
  EXPECT_EQ(header.settingsSize, 8);
  EXPECT_EQ(header.settingsKey, 0x11111111u);
  EXPECT_EQ(header.fileCount, 2);
  EXPECT_EQ(header.FileSize(0), 3u);
  EXPECT_EQ(header.FileSize(1), 1u);
  // An index past the last file gives 0, not a read behind the table.
  EXPECT_EQ(header.FileSize(2), 0u);
  // 36 bytes of fixed header, two 4-byte size entries and 8 bytes of settings put the data at 52.
  EXPECT_EQ(header.dataStart, 36 + 8 + 8);
  EXPECT_EQ(header.payloadEnd, header.dataStart + 4);
  EXPECT_EQ(header.dataSize, 4);
  EXPECT_EQ(Bytes(header.settingsBlock), "settings");
}

TEST(ArchiveHeader, EachCheckHasItsCode) {
  struct Case {
    const char* name;
    std::vector<uint8_t> section;
    int32_t expected;
  };
  std::vector<uint8_t> truncated = GoodSection();
  // 20 bytes end inside the 36-byte fixed header.
  truncated.resize(20);
  std::vector<uint8_t> shortTable = GoodSection();
  // 40 bytes hold the fixed header and the first size entry; the second entry is missing.
  shortTable.resize(40);
  std::vector<uint8_t> shortSettings = GoodSection();
  // The size table ends at 44, so 50 leaves 6 of the 8 settings bytes.
  shortSettings.resize(50);
  std::vector<uint8_t> sizeTooLarge = GoodSection();
  sizeTooLarge[36 + 7] = 0x40;  // second entry 0x40000001
  sizeTooLarge[36 + 4] = 1;
  // The index just past the fixed words is the first size entry. 0x40000000 is still accepted,
  // although the section holds 4 data bytes: this parser does not compare file sizes with the
  // data.
  std::vector<uint8_t> sizeAtLimit = WithWord(kFixedHeaderWords, 0x40000000);
  ArchiveHeaderFields manyFiles = GoodFields();
  // WriteArchiveHeader is called directly here, so count and settings size are given by hand.
  // 1,000 files claim a 4,000-byte table, far more than the section holds even with 12 zero bytes
  // added.
  manyFiles.fileCount = 1000;
  manyFiles.settingsSize = 8;
  std::vector<uint8_t> hugeCount = WriteArchiveHeader(manyFiles);
  hugeCount.resize(hugeCount.size() + 12, 0);
  // Limits are tried on both sides. The good section has its data at 52 and ends at 56, so a
  // payload end of 51 or 57 is refused and 52 passes. A settings size of 52,428,799 passes the
  // range check and fails later, for want of bytes.
  const Case cases[] = {
      {"magic", WithWord(kWordMagic, 0xA4F23DE4), kCodeBadMagic},
      {"version 1601", WithWord(kWordBuilderVersion, 1601), kHeaderVersionTooNew},
      {"version 0xFFFFFFFF", WithWord(kWordBuilderVersion, 0xFFFFFFFF), kHeaderVersionTooNew},
      {"version 1200", WithWord(kWordBuilderVersion, 1200), kHeaderValid},
      {"version 1600", WithWord(kWordBuilderVersion, 1600), kHeaderValid},
      {"settings size 0", WithWord(kWordSettingsSize, 0), kCodeBadSettingsSize},
      {"settings size 52,428,800", WithWord(kWordSettingsSize, 52428800), kCodeBadSettingsSize},
      {"settings size 52,428,799 past the section", WithWord(kWordSettingsSize, 52428799), kCodeBytesPastSection},
      {"payload end negative", WithWord(kWordPayloadEnd, 0x80000000), kCodeNegativePayloadEnd},
      {"file count negative", WithWord(kWordFileCount, 0xFFFFFFFF), kCodeNegativeFileCount},
      {"data size negative", WithWord(kWordDataSize, 0xFFFFFFF0), kCodeNegativeDataSize},
      {"file size above 0x40000000", sizeTooLarge, kCodeFileSizeTooLarge},
      {"file size 0x40000000", sizeAtLimit, kHeaderValid},
      {"file count past the section", hugeCount, kCodeWordPastSection},
      {"header cut short", truncated, kCodeWordPastSection},
      {"size table cut short", shortTable, kCodeWordPastSection},
      {"settings block cut short", shortSettings, kCodeBytesPastSection},
      {"payload end before data start", WithWord(kWordPayloadEnd, 51), kCodePayloadEndOutside},
      {"payload end past the section", WithWord(kWordPayloadEnd, 57), kCodePayloadEndOutside},
      {"payload end at data start", WithWord(kWordPayloadEnd, 52), kHeaderValid},
      {"empty section", {}, kCodeWordPastSection},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.section), c.expected) << c.name;
}

TEST(ArchiveHeader, ChecksComeInFieldOrder) {
  // A negative file count is reported before the negative data size read after it.
  std::vector<uint8_t> section = WithWord(kWordFileCount, 0xFFFFFFFF);
  // The data size becomes -1 as a signed number, so either word alone would be refused and the
  // result shows which check runs first.
  for (int i = 0; i < 4; ++i) section[4 * kWordDataSize + i] = 0xFF;
  EXPECT_EQ(Parse(section), kCodeNegativeFileCount);
}

TEST(ArchiveHeader, NoFilesMeansAnEmptySizeTable) {
  ArchiveHeaderFields fields = GoodFields();
  fields.fileSizes.clear();
  std::vector<uint8_t> section = BuildPayloadSection(fields, kSettings, nullptr, 0);
  ArchiveHeader header;
  ASSERT_EQ(Parse(section, header), kHeaderValid);
  EXPECT_EQ(header.fileCount, 0);
  // With no files the table takes no bytes and the settings follow the fixed header directly.
  EXPECT_EQ(header.dataStart, 36 + 8);
  EXPECT_EQ(header.payloadEnd, header.dataStart);
}

TEST(ArchiveHeader, VersionNumberAsTheStubComputesIt) {
  EXPECT_DOUBLE_EQ(BuilderVersionNumber(1600), 16.0);
  // 1601 becomes 16.01. The floating-point difference from 16.0 must come out above 0.01, not on
  // or under it, and a change in how the number is computed could tip that.
  EXPECT_GT(BuilderVersionNumber(1601) - 16.0, 0.01);
}

TEST(ArchiveHeaderDeath, ReadArchiveHeaderEndsWithTheCodeOrTheVersionMessage) {
  std::vector<uint8_t> badMagic = WithWord(kWordMagic, 0);
  PayloadCursor.Reset(badMagic.data(), static_cast<int32_t>(badMagic.size()));
  ArchiveHeader header;
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run.
  EXPECT_EXIT(ReadArchiveHeader(header), testing::ExitedWithCode(1), "Error code: 20");
  std::vector<uint8_t> newer = WithWord(kWordBuilderVersion, 1601);
  PayloadCursor.Reset(newer.data(), static_cast<int32_t>(newer.size()));
  // The pattern is a regular expression, hence the escaped brackets. Version 1601 also prints as
  // 16.0, because 16.01 is shown with one decimal.
  EXPECT_EXIT(ReadArchiveHeader(header), testing::ExitedWithCode(1),
              "The installer version \\(16.0\\) does not match the version of XARU \\(16.0\\)");
}

}  // namespace
