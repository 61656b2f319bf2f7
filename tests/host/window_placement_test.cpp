// window_placement_test.cpp: the dialogs' screen places.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, CentredAndLimitedToTheScreen) {
  PixelBox box = CentredBox(1024, 768, 400, 300);
  EXPECT_EQ(312, box.x);
  EXPECT_EQ(234, box.y);
  PixelBox large = CentredBox(1024, 768, 2000, 300);
  EXPECT_EQ(0, large.x);
  EXPECT_EQ(1024, large.width);
}

TEST(WindowPlacement, EveryPlacementValue) {
  struct Case { int32_t position, x, y; };
  // A 200 x 100 window on a 1024 x 768 screen; value 6 puts its last pixel on the screen's last.
  const Case cases[] = {{0, 412, 334}, {1, 0, 0},     {2, 412, 0},   {3, 824, 0},  {4, 0, 668},
                        {5, 412, 668}, {6, 824, 668}, {7, 0, 334},   {8, 824, 334}};
  for (const Case& c : cases) {
    PixelBox box{5, 6, 200, 100};
    ASSERT_TRUE(PlacedBox(c.position, 1024, 768, box));
    EXPECT_EQ(c.x, box.x) << c.position;
    EXPECT_EQ(c.y, box.y) << c.position;
    EXPECT_EQ(200, box.width);
  }
  PixelBox unchanged{5, 6, 200, 100};
  EXPECT_FALSE(PlacedBox(9, 1024, 768, unchanged));
  EXPECT_FALSE(PlacedBox(-1, 1024, 768, unchanged));
  EXPECT_EQ(5, unchanged.x);
}
