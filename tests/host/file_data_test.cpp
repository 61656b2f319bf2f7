// tests/host/file_data_test.cpp: where the stream's first part lies, the volume names, progress
// and prompt, and the unpacking of the stream into a buffer of its own.
#include "archive/file_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/messages.h"
#include "builder/packer.h"
#include "tests/host/string_test_util.h"

namespace {

TEST(FileData, FirstPartLiesInTheImageOrBehindThePayloadInTheFile) {
  EXPECT_EQ(FirstPartAvailable(false, 5000, 1200, 0, 0), 3800);
  EXPECT_EQ(FirstPartAvailable(false, 1200, 1200, 0, 0), 0);
  EXPECT_EQ(FirstPartAvailable(true, 0, 1200, 20480 + 1200 + 77, 20480), 77);
  // A program file shorter than its own header says leaves nothing, never a negative count.
  EXPECT_EQ(FirstPartAvailable(true, 0, 1200, 20000, 20480), 0);
}

// The ring for packed data with a declared window the stub takes, and for data stored unpacked
// with the record; everything else keeps the one buffer.
TEST(FileData, TheRingOnlyWhereTheRecordDeclaresAUsableWindow) {
  IntegrityRecord record;
  struct {
    const char* what;
    bool present;
    uint8_t windowLog2;
    bool packed;
    int32_t dataSize;
    int32_t ring;
  } cases[] = {
      {"our builder's window", true, 25, true, 1000, 25},
      {"stored unpacked", true, 0, false, 1000, kStoredRingLog2},
      {"stored unpacked without the record", false, 0, false, 1000, 0},
      {"no data", true, 25, true, 0, 0},
      {"no stored data", true, 0, false, 0, 0},
      {"no record", false, 25, true, 1000, 0},
      {"window not declared", true, 0, true, 1000, 0},
      {"the smallest window taken", true, kMinStubRingLog2, true, 1000, kMinStubRingLog2},
      {"below it", true, kMinStubRingLog2 - 1, true, 1000, 0},
      {"the widest window taken", true, kMaxStubRingLog2, true, 1000, kMaxStubRingLog2},
      {"above it", true, kMaxStubRingLog2 + 1, true, 1000, 0},
  };
  for (const auto& c : cases) {
    record.present = c.present;
    record.windowLog2 = c.windowLog2;
    EXPECT_EQ(RingWindowLog2(record, c.packed, c.dataSize), c.ring) << c.what;
  }
}

TEST(FileData, VolumesAreNumberedFromTwo) {
  EXPECT_EQ(Bytes(VolumeFileName(String("DISK"), 2)), "DISK2.XAR");
  EXPECT_EQ(Bytes(VolumeFileName(String("Acme part "), 13)), "Acme part 13.XAR");
}

TEST(FileData, ProgressRunsFromFiveToBelowThirtyFive) {
  EXPECT_EQ(VolumeLoadProgress(1000, 1000), 5);
  EXPECT_EQ(VolumeLoadProgress(1000, 400), 23);
  EXPECT_EQ(VolumeLoadProgress(1000, 1), 34);
  EXPECT_EQ(VolumeLoadProgress(0x3FFFFFFF, 1), 34);  // no overflow for the largest stream
  EXPECT_EQ(VolumeLoadProgress(0, 0), 5);
}

class VolumePromptTest : public testing::Test {
 protected:
  void SetUp() override {
    Messages = MessageTable();
    Messages.LanguageCount = 1;
    Messages.MessageCount = 31;
    Messages.LanguageNames.Append(String("English"));
    for (int32_t n = 0; n < Messages.MessageCount; ++n) Messages.Texts.Append(String("-"));
    *Messages.Find(26, 0) = "Insert part %d into drive %c:.";
    *Messages.Find(30, 0) = "Wrong disk.";
  }
  void TearDown() override { Messages = MessageTable(); }
};

TEST_F(VolumePromptTest, TheRefusalPrefixComesOnlyAfterAWrongVolume) {
  EXPECT_EQ(Bytes(VolumePromptText(2, 'A', false)), "Insert part 2 into drive A:.");
  EXPECT_EQ(Bytes(VolumePromptText(3, 'D', true)),
            "Wrong disk.\r\n\r\nInsert part 3 into drive D:.");
}

TEST(FileData, UnpackingFillsItsOwnBufferOrFails) {
  std::string text(5000, 'x');
  text += "and some more text";
  std::vector<uint8_t> packed =
      PackBlock(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 6);
  String output;
  ASSERT_TRUE(UnpackStream(packed.data(), static_cast<int32_t>(packed.size()), output));
  EXPECT_EQ(Bytes(output), text);
  std::vector<uint8_t> cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  EXPECT_FALSE(UnpackStream(cut.data(), static_cast<int32_t>(cut.size()), output));
  std::vector<uint8_t> notPacked(64, 0);
  EXPECT_FALSE(UnpackStream(notPacked.data(), 64, output));
  EXPECT_FALSE(UnpackStream(nullptr, 0, output));
  // A block that declares more than a buffer can hold is refused before anything is allocated.
  std::vector<uint8_t> huge = packed;
  huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x7F;
  EXPECT_FALSE(UnpackStream(huge.data(), static_cast<int32_t>(huge.size()), output));
}

}  // namespace
