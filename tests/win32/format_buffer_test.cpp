// tests/win32/format_buffer_test.cpp: the stub's formatting through msvcrt, which writes no
// terminator when a result does not fit, and the String and heap functions on the process heap.
#include <gtest/gtest.h>

#include <string>

#include "core/format_buffer.h"
#include "core/memory.h"
#include "core/string.h"

namespace {

// Checks that formatted text is cut and terminated at its limit, and that the heap functions and
// the out-of-memory text behave on Windows. Formatted turns a variable argument list into the
// va_list that FormatToBuffer takes.
int32_t Formatted(char* buffer, int32_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int32_t n = FormatToBuffer(buffer, size, format, args);
  va_end(args);
  return n;
}

TEST(FormatBufferWin32, ResultsThatDoNotFitAreCutAndTerminated) {
  struct Row {
    int32_t size;
    // "abcde6" has six characters and needs a size of 7; at 6 the digit gives way to the
    // terminator, and at 1 only the terminator fits.
    const char* expected;
  } rows[] = {{16, "abcde6"}, {7, "abcde6"}, {6, "abcde"}, {2, "a"}, {1, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    char buffer[20];
    memset(buffer, 'X', sizeof buffer);
    int32_t n = Formatted(buffer, row.size, "%s%d", "abcde", 6);
    buffer[row.size] = '#';  // anything written past the size would show
    EXPECT_STREQ(row.expected, buffer);
    // The result is the length of the text kept, not of the full text.
    EXPECT_EQ(static_cast<int32_t>(strlen(row.expected)), n);
  }
}

TEST(FormatBufferWin32, StringFormatUsesTheScratchLimit) {
  String s;
  s.Format("%08X|%s|%5.1f", 0xC0FFEEu, "x", 2.5);
  EXPECT_STREQ("00C0FFEE|x|  2.5", s.Text());
  s.Format("%70000d", 1);
  EXPECT_EQ(65535, s.Length());
}

// The saved pages' names count on it: the single page has no number.
TEST(FormatBufferWin32, PrecisionZeroWritesNoDigitForZero) {
  String s;
  s.Format("%s%.0d.txt|%s%.0d.txt", "readme", 0, "eula", 2);
  EXPECT_STREQ("readme.txt|eula2.txt", s.Text());
}

TEST(FormatBufferWin32, ProcessHeapGrowsAndShrinksBlocks) {
  char* block = static_cast<char*>(MemoryAllocate(10));
  memcpy(block, "heap", 5);
  block = static_cast<char*>(MemoryResize(block, 100000));
  EXPECT_STREQ("heap", block);
  MemoryRelease(block);
  MemoryRelease(nullptr);
  // Switched off before the allocation that has to fail, so that it just returns null. The call
  // returns the previous setting, hence true here and false below.
  EXPECT_TRUE(SetOutOfMemoryReport(false));
  EXPECT_EQ(nullptr, MemoryAllocate(0xFFFFFFF0u));
  EXPECT_FALSE(SetOutOfMemoryReport(true));
}

TEST(FormatBufferWin32, StackWordsBeginWithTheMarkers) {
  uint32_t words[kStackWordCount] = {};
  ReadStackWords(words);
  EXPECT_EQ(kStackMarkerFirst, words[0]);
  EXPECT_EQ(kStackMarkerSecond, words[1]);
  char text[kOutOfMemoryTextSize];
  EXPECT_LT(FormatOutOfMemoryText(text, 0xFFFFFFFFu, words), kOutOfMemoryTextSize);
  // Each word takes nine characters, a separator and eight hex digits, so this steps back to the
  // first word. The 19 characters compared are two such words and the next separator.
  EXPECT_EQ(0, strncmp(text + strlen(text) - 9 * kStackWordCount, "\r11223344 55667788 ", 19));
}

}  // namespace
