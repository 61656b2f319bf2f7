// tests/host/memory_test.cpp: the out-of-memory report text, the stack words and the report switch.
#include <gtest/gtest.h>

#include <string>

#include "core/memory.h"

namespace {

// Checks the handling of a failed allocation. FormatOutOfMemoryText lays out words handed to it,
// so known values can test the layout, while ReadStackWords fetches real ones behind two markers.
// SetOutOfMemoryReport is a switch that outlives a single call: when off, AllocationFailed returns
// null; when on, it ends the process with the report.
TEST(OutOfMemory, ReportLaysOutEightWordsPerLine) {
  uint32_t words[kStackWordCount];
  for (int32_t i = 0; i < kStackWordCount; ++i) words[i] = 0xA0000000u + static_cast<uint32_t>(i);
  char text[kOutOfMemoryTextSize];
  int32_t length = FormatOutOfMemoryText(text, 4096, words);

  std::string expected =
      "Out Of Memory.  Make sure the hard drive is not full.\r\n"
      "Requested size = 4096 (0x00001000)\r\n\r\nStack contents:";
  char word[16];
  for (int32_t i = 0; i < kStackWordCount; ++i) {
    // Every eighth word starts with a bare carriage return instead of a space, so word 8 is
    // "\rA0000008".
    snprintf(word, sizeof word, "%c%08X", i % 8 == 0 ? '\r' : ' ', 0xA0000000u + i);
    expected += word;
  }
  EXPECT_EQ(expected, std::string(text));
  EXPECT_EQ(static_cast<int32_t>(expected.size()), length);
  // Strictly less, because the terminating null needs a place too.
  EXPECT_LT(length, kOutOfMemoryTextSize);
}

TEST(OutOfMemory, StackWordsBeginWithTheMarkers) {
  uint32_t words[kStackWordCount] = {};
  ReadStackWords(words);
  EXPECT_EQ(kStackMarkerFirst, words[0]);
  EXPECT_EQ(kStackMarkerSecond, words[1]);
}

TEST(OutOfMemory, SwitchReturnsThePreviousSetting) {
  EXPECT_TRUE(SetOutOfMemoryReport(false));
  EXPECT_EQ(nullptr, AllocationFailed(10));
  // Switches the report back on, which the death test below depends on.
  EXPECT_FALSE(SetOutOfMemoryReport(true));
}

TEST(OutOfMemoryDeath, FailedAllocationEndsWithTheReport) {
  EXPECT_EXIT(AllocationFailed(0xFFFFFFF0u), testing::ExitedWithCode(1),
              "^FATAL ERROR: Out Of Memory.  Make sure the hard drive is not full.\r\n"
              "Requested size = 4294967280 \\(0xFFFFFFF0\\)\r\n\r\n"
              "Stack contents:\r11223344 55667788 [0-9A-F]{8}");
}

}  // namespace
