// background_geometry_test.cpp: the background window's computations with the numbers users see.
#include "ui/background_geometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Checks the arithmetic behind the background window without opening one: how a gradient is cut
// into bands and colour steps, how a picture is scaled, fitted or tiled, and where the title lines
// go. The tests share no state. Expected values are exact pixel numbers, so a change in rounding
// or in a margin fails here.
TEST(GradientBands, ThousandPixelsUseThreePixelBandsPlannedFor333) {
  GradientBands bands = PlanGradientBands(1000);
  EXPECT_EQ(3, bands.bandHeight);
  // Both counts equal (height + 1) / bandHeight rounded down: 1001 / 3 = 333 and 201 / 1 = 201.
  EXPECT_EQ(333, bands.bandCount);
  EXPECT_EQ(1, PlanGradientBands(200).bandHeight);  // 201 / 224 = 0, raised to 1
  EXPECT_EQ(201, PlanGradientBands(200).bandCount);
  EXPECT_EQ(2, PlanGradientBands(500).bandHeight);
}

TEST(ColorSteps, EndsExactlyOnTheBottomColourAndStaysThere) {
  struct Case { uint32_t from, to; int32_t steps; };
  // The rows have channels rising together, two falling while one rises, equal colours, a single
  // step that must go the whole way, and 1,000 steps for differences of at most 230, where many
  // steps change nothing.
  const Case cases[] = {{0x000000, 0xFFFFFF, 333}, {0xFF8000, 0x0010FE, 333}, {0x123456, 0x123456, 7},
                        {0x00FF00, 0x000000, 1}, {0x0A0B0C, 0xF0E0D0, 1000}};
  for (const Case& c : cases) {
    ColorSteps steps(c.from, c.to, c.steps);
    uint32_t colour = c.from;
    for (int32_t i = 0; i < c.steps; ++i) {
      uint32_t next = steps.Next();
      // Each channel moves monotonically towards its target.
      for (int shift = 0; shift < 24; shift += 8) {
        int32_t before = (colour >> shift) & 0xFF, after = (next >> shift) & 0xFF, end = (c.to >> shift) & 0xFF;
        // An equal distance is allowed, since a step may leave a channel as it is; moving away or
        // overshooting to a greater distance is not.
        EXPECT_LE(std::abs(end - after), std::abs(end - before));
      }
      colour = next;
    }
    EXPECT_EQ(c.to, colour);
    // One call more than planned must stay on the target instead of running past it.
    EXPECT_EQ(c.to, steps.Next());
  }
}

TEST(PictureArea, ScaledAreaIsCentredAndRoundedHalfAway) {
  PixelBox half = ScaledArea(1000, 700, 50);
  // Half of 1000 by 700 is 500 by 350, and the free space is split evenly: 500 / 2 = 250 and 350 /
  // 2 = 175.
  EXPECT_EQ(250, half.x);
  EXPECT_EQ(175, half.y);
  EXPECT_EQ(500, half.width);
  EXPECT_EQ(350, half.height);
  EXPECT_EQ(2, ScaledArea(3, 3, 50).width);  // 1.5 rounds to 2
  // Any mode but 1-3 stretches over the area.
  PixelBox stretched = PlacePicture(half, 100, 80, 0);
  EXPECT_EQ(500, stretched.width);
  EXPECT_EQ(350, stretched.height);
}

TEST(PictureArea, StretchModes) {
  struct Case { int32_t mode, pictureWidth, pictureHeight; PixelBox expected; };
  const PixelBox area{0, 0, 1000, 700};
  // In the first row 1000 / 100 = 10 and 700 / 80 = 8, the smaller factor wins, and 800 by 640 is
  // centred at 100, 30. In the third the height sets the scale, 700 / 80 = 8.75, giving a width of
  // 875 and an x of 62.5 cut to 62.
  const Case cases[] = {
      {2, 100, 80, {100, 30, 800, 640}},    // whole factor 8 fits
      {2, 2000, 100, {0, 325, 1000, 50}},   // factor 0: fitted as mode 1
      {1, 100, 80, {62, 0, 875, 700}},      // 10 across, 8 down: fit to the height
      {1, 500, 100, {0, 250, 1000, 200}},   // 2 across, 7 down: fit to the width
      {5, 100, 80, {0, 0, 1000, 700}},      // stretched
  };
  for (const Case& c : cases) {
    PixelBox box = PlacePicture(area, c.pictureWidth, c.pictureHeight, c.mode);
    EXPECT_EQ(c.expected.x, box.x) << c.mode;
    EXPECT_EQ(c.expected.y, box.y) << c.mode;
    EXPECT_EQ(c.expected.width, box.width) << c.mode;
    EXPECT_EQ(c.expected.height, box.height) << c.mode;
  }
}

TEST(PictureArea, TilesCoverTheWindow) {
  TileGrid grid = PlanTiles(1024, 768, 300, 200);
  // 1024 / 300 and 768 / 200 both lie between 3 and 4, and a part tile needs a whole one.
  EXPECT_EQ(4, grid.columns);
  EXPECT_EQ(4, grid.rows);
  // A picture without width plans no columns, so the division by its width must be avoided.
  EXPECT_EQ(0, PlanTiles(1024, 768, 0, 200).columns);
}

TEST(Title, PlacementAndFitting) {
  EXPECT_EQ(kAlignLeft, TitlePlacementFor(9).alignment);
  EXPECT_FALSE(TitlePlacementFor(9).bottom);
  EXPECT_EQ(kAlignRight, TitlePlacementFor(6).alignment);
  EXPECT_TRUE(TitlePlacementFor(6).bottom);
  EXPECT_EQ(kAlignCentre, TitlePlacementFor(2).alignment);
  // The result fits 25 * 96 / 72 = 33.3 cut to 33, the usual conversion from points to pixels.
  EXPECT_EQ(33, TitleFontHeight(96, 25));
  EXPECT_TRUE(TitleFits(3, 994, 1000));
  EXPECT_FALSE(TitleFits(3, 995, 1000));
  EXPECT_EQ(996, TitleLineSpace(0, 1000));  // no shadow: 2 pixels free at each side
  EXPECT_EQ(1, TitleTop(TitlePlacementFor(1), 3, 768, 40));
  // From the bottom the shadow, the text height and the same 1-pixel margin as at the top are
  // taken off.
  EXPECT_EQ(768 - 3 - 40 - 1, TitleTop(TitlePlacementFor(5), 3, 768, 40));
  EXPECT_EQ(0, TitleLineX(kAlignLeft, 900, 300));
  EXPECT_EQ(300, TitleLineX(kAlignCentre, 900, 300));
  EXPECT_EQ(600, TitleLineX(kAlignRight, 900, 300));
}

TEST(Title, LinesSplitAtEveryKindOfBreak) {
  struct Case { const char* text; std::vector<std::string> lines; };
  // A carriage return and line feed in either order count as one break, while two equal characters
  // are two breaks with an empty line between. Empty text is still one line.
  const Case cases[] = {
      {"Acme", {"Acme"}},
      {"one\r\ntwo\n\rthree\rfour\nfive", {"one", "two", "three", "four", "five"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // The lambda captures nothing, so that it can serve as a plain function pointer; the vector
    // travels through the context argument.
    auto visit = [](void* context, const char* line, int32_t length) {
      static_cast<std::vector<std::string>*>(context)->emplace_back(line, length);
    };
    int32_t count = ForEachTitleLine(c.text, static_cast<int32_t>(strlen(c.text)), visit, &lines);
    EXPECT_EQ(c.lines, lines) << c.text;
    EXPECT_EQ(static_cast<int32_t>(c.lines.size()), count);
  }
}
