// background_geometry.cpp: gradient bands, picture areas, tiles and title placement.
#include "ui/background_geometry.h"

namespace {

// Turns client, picture and title sizes into the bands, boxes and text positions the background is
// painted from, without drawing. PlanGradientBands gives the step count for a ColorSteps,
// ScaledArea gives the box PlacePicture works in, and the title helpers lead from font height
// through fit to each line's place. Only a ColorSteps keeps state between calls, so each gradient
// needs a fresh one.
int32_t Clamp(int32_t value, int32_t low, int32_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// Percent of a non-negative size, rounded half up, in 32 bits: the hundreds and the rest apart, so
// no product leaves them for a percentage of at most 100 (the most the archive allows).
int32_t ScalePercent(int32_t size, int32_t percent) {
  // For 1023 pixels at 50 percent: 10 * 50 + (23 * 50 + 50) / 100 = 500 + 12 = 512.
  return size / 100 * percent + (size % 100 * percent + 50) / 100;
}

PixelBox CentreIn(PixelBox area, int32_t width, int32_t height) {
  return PixelBox{area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

PixelBox FitInto(PixelBox area, int32_t pictureWidth, int32_t pictureHeight) {
  // The comparison uses whole quotients, as the window has always done. The side that fills the
  // area keeps its size; the other is scaled from the picture's proportions.
  bool fillsWidth = area.width / pictureWidth < area.height / pictureHeight;
  // Equal quotients fill the height: a 640x480 picture in 800x600 gives 1 and 1, so the width
  // becomes 640 * 600 / 480 = 800.
  int64_t product = fillsWidth ? static_cast<int64_t>(pictureHeight) * area.width
                               : static_cast<int64_t>(pictureWidth) * area.height;
  int32_t scaled = static_cast<int32_t>(product / (fillsWidth ? pictureWidth : pictureHeight));
  return CentreIn(area, fillsWidth ? area.width : scaled, fillsWidth ? scaled : area.height);
}

}  // namespace

GradientBands PlanGradientBands(int32_t clientHeight) {
  // A height of 600 gives 601 / 224 = 2, so 300 bands of 2 pixels; a height of 0 still gives one
  // band.
  int32_t bandHeight = Clamp((clientHeight + 1) / 224, 1, 3);
  int32_t bandCount = (clientHeight + 1) / bandHeight;
  return GradientBands{bandHeight, bandCount < 1 ? 1 : bandCount};
}

ColorSteps::ColorSteps(uint32_t from, uint32_t to, int32_t steps) : steps(steps < 1 ? 1 : steps), taken(0) {
  for (int i = 0; i < 3; ++i) {
    int32_t start = static_cast<int32_t>((from >> (8 * i)) & 0xFF);
    int32_t end = static_cast<int32_t>((to >> (8 * i)) & 0xFF);
    int32_t difference = end - start;
    Channel& channel = channels[i];
    channel.value = start;
    // The member is at least 1, unlike the parameter that hides its name, so this cannot divide by
    // zero. From 0 to 10 in 4 steps, step and remainder are both 2 and Next yields 2, 5, 7, 10.
    channel.step = difference / this->steps;
    channel.remainder = difference % this->steps;
    channel.direction = channel.remainder < 0 ? -1 : 1;
    if (channel.remainder < 0) channel.remainder = -channel.remainder;
    channel.error = 0;
  }
}

uint32_t ColorSteps::Next() {
  if (taken < steps) {
    ++taken;
    for (Channel& channel : channels) {
      channel.value += channel.step;
      channel.error += channel.remainder;
      if (channel.error >= steps) {
        channel.error -= steps;
        channel.value += channel.direction;
      }
    }
  }
  return static_cast<uint32_t>(channels[0].value) | static_cast<uint32_t>(channels[1].value) << 8 |
         static_cast<uint32_t>(channels[2].value) << 16;
}

PixelBox ScaledArea(int32_t clientWidth, int32_t clientHeight, int32_t percent) {
  PixelBox client{0, 0, clientWidth, clientHeight};
  return CentreIn(client, ScalePercent(clientWidth, percent), ScalePercent(clientHeight, percent));
}

PixelBox PlacePicture(PixelBox area, int32_t pictureWidth, int32_t pictureHeight, int32_t mode) {
  // Must come first, since the paths below divide by both sides.
  if (pictureWidth <= 0 || pictureHeight <= 0) return area;
  if (mode == kStretchFit) return FitInto(area, pictureWidth, pictureHeight);
  if (mode != kStretchWholeFactor) return area;
  int32_t across = area.width / pictureWidth;
  int32_t down = area.height / pictureHeight;
  int32_t factor = across < down ? across : down;
  // An 800x600 area holds a 300x250 picture twice each way, giving 600x500 at (100, 50); a picture
  // larger than the area is shrunk instead.
  if (factor < 1) return FitInto(area, pictureWidth, pictureHeight);
  return CentreIn(area, pictureWidth * factor, pictureHeight * factor);
}

TileGrid PlanTiles(int32_t clientWidth, int32_t clientHeight, int32_t pictureWidth, int32_t pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || clientWidth <= 0 || clientHeight <= 0) return TileGrid{0, 0};
  // Rounds up, so the last tile may pass the edge: 1024 pixels take 4 columns of 300.
  return TileGrid{(clientWidth + pictureWidth - 1) / pictureWidth, (clientHeight + pictureHeight - 1) / pictureHeight};
}

TitlePlacement TitlePlacementFor(uint8_t position) {
  switch (position) {
    case 2: return TitlePlacement{kAlignCentre, false};
    case 3: return TitlePlacement{kAlignRight, false};
    case 4: return TitlePlacement{kAlignLeft, true};
    case 5: return TitlePlacement{kAlignCentre, true};
    case 6: return TitlePlacement{kAlignRight, true};
    default: return TitlePlacement{kAlignLeft, false};
  }
}

int32_t TitleFontHeight(int32_t pixelsPerInch, int32_t points) { return pixelsPerInch * points / 72; }

bool TitleFits(uint8_t shadow, int32_t titleWidth, int32_t clientWidth) {
  return shadow + titleWidth + 2 < clientWidth;
}

int32_t TitleLineSpace(uint8_t shadow, int32_t clientWidth) { return clientWidth - 2 * shadow - 4; }

int32_t TitleTop(TitlePlacement placement, uint8_t shadow, int32_t clientHeight, int32_t titleHeight) {
  // At the bottom this leaves room for the shadow copy, which is drawn `shadow` pixels lower, and
  // one free row.
  return placement.bottom ? clientHeight - shadow - titleHeight - 1 : 1;
}

int32_t TitleLineX(TitleAlignment alignment, int32_t lineSpace, int32_t lineWidth) {
  if (alignment == kAlignCentre) return (lineSpace - lineWidth) / 2;
  if (alignment == kAlignRight) return lineSpace - lineWidth;
  return 0;
}

int32_t ForEachTitleLine(const char* text, int32_t length,
                         void (*visit)(void* context, const char* line, int32_t lineLength), void* context) {
  int32_t lines = 0;
  int32_t start = 0;
  // Running to i == length makes the end of the text close the last line, so an empty text still
  // gives one visit. In "A\r\nB" the break at 1 also swallows 2, giving two lines, while "\n\n"
  // gives three empty ones.
  for (int32_t i = 0; i <= length; ++i) {
    if (i < length && text[i] != '\r' && text[i] != '\n') continue;
    visit(context, text + start, i - start);
    ++lines;
    // A CR LF or LF CR pair is one break.
    if (i + 1 < length && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != text[i]) ++i;
    start = i + 1;
  }
  return lines;
}
