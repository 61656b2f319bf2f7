// tests/host/open_mode_test.cpp: decoding DiskFile's open flag word, with the sharing implications.
#include "core/open_mode.h"

#include <gtest/gtest.h>

#include "core/disk_file.h"

namespace {

TEST(OpenModeTest, FlagWordsInUse) {
  const struct {
    int32_t flags;
    bool read, write, shareRead, shareWrite;
    int32_t disposition;
    bool temporary;
    bool movable;
  } cases[] = {
      // 273: write refused, read shared: write too
      {0x111, true, false, true, true, 1, false, false},
      {3, true, true, false, false, 3, false, false},
      {0, true, true, false, false, 0, false, false},
      {0x301, true, true, true, true, 1, false, false},
      {0x400 | 1, true, true, false, false, 1, false, false},
      {0x20000000 | 1, true, true, false, false, 3, true, false},
      {0xB19, false, false, true, true, 1, false, false},  // 2841
      {0x208, false, true, true, true, 0, false, false},   // read refused, write shared: read too
      {0x108, false, true, true, false, 0, false, false},
      {0x210, true, false, false, true, 0, false, false},
      {0x2, true, true, false, false, 2, false, false},
      {0x2003, true, true, false, false, 3, false, true},  // a temporary the move renames
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    OpenMode mode = DecodeOpenFlags(c.flags);
    EXPECT_EQ(mode.read, c.read);
    EXPECT_EQ(mode.write, c.write);
    EXPECT_EQ(mode.shareRead, c.shareRead);
    EXPECT_EQ(mode.shareWrite, c.shareWrite);
    EXPECT_EQ(mode.disposition, c.disposition);
    EXPECT_EQ(mode.temporary, c.temporary);
    EXPECT_EQ(mode.movable, c.movable);
  }
}

}  // namespace
