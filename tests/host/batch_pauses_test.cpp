// tests/host/batch_pauses_test.cpp: StripPauses on batch texts with every kind of line end.
#include "core/batch_pauses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs StripPauses in place on a String and compares the whole result, which pins both the lines
// that count as pause commands and the line ends of those that stay.
std::string Strip(const char* text) {
  String s(text);
  StripPauses(s);
  return std::string(s.Text(), static_cast<size_t>(s.Length()));
}

TEST(StripPausesTest, DropsOnlyPauseCommands) {
  // Anything after the command, such as a redirection, keeps the line.
  EXPECT_EQ(Strip("@pause\r\n PAUSE \r\npause >nul\r\n"), "pause >nul\r\n");
  EXPECT_EQ(Strip("@ Pause\r\n\t@pause\t\r\necho pause\r\n"), "echo pause\r\n");
  EXPECT_EQ(Strip("@@pause\r\npauses\r\n"), "@@pause\r\npauses\r\n");
}

TEST(StripPausesTest, KeepsLinesAsReadWithCrLf) {
  EXPECT_EQ(Strip("  echo a  \nset x=1\rpause\n\rcall b"), "  echo a  \r\nset x=1\r\ncall b\r\n");
  // Empty lines survive, and the last line gains a line end.
  EXPECT_EQ(Strip("a\r\n\r\nb"), "a\r\n\r\nb\r\n");
  EXPECT_EQ(Strip(""), "");
  EXPECT_EQ(Strip("pause"), "");
}

}  // namespace
