// background_geometry.h: the plain computations behind the background window: the banded
// gradient, the picture's area in each stretch mode, the tile grid and the title's placement.
// Sizes are in pixels; a PixelBox is a position and a size (the drawing layer turns it into the
// inclusive rectangles of the window code).
#ifndef UI_BACKGROUND_GEOMETRY_H
#define UI_BACKGROUND_GEOMETRY_H

#include <stdint.h>

struct PixelBox {
  int32_t x, y, width, height;
};

// The banded fallback of the gradient: bands of 1 to 3 pixels, about 224 of them.
struct GradientBands {
  int32_t bandHeight;
  int32_t bandCount;  // the colour steps are planned for this many bands
};
GradientBands PlanGradientBands(int32_t clientHeight);

// Walks from one colour (0x00BBGGRR) to another in `steps` integer steps per channel, the remainder
// spread by an error accumulator, so the last step lands exactly on `to`; further steps stay there.
class ColorSteps {
 public:
  ColorSteps(uint32_t from, uint32_t to, int32_t steps);
  // The colour after one more step.
  uint32_t Next();

 private:
  struct Channel {
    int32_t value, step, remainder, direction, error;
  };
  Channel channels[3];
  int32_t steps;
  int32_t taken;
};

enum StretchMode : int32_t { kStretchFit = 1, kStretchWholeFactor = 2, kStretchTile = 3 };

// The client area scaled to `percent` (0-100) in each dimension (rounded half up), centred.
PixelBox ScaledArea(int32_t clientWidth, int32_t clientHeight, int32_t percent);
// Where a picture of the given size is drawn inside `area` in stretch mode 1, 2 or any other
// (stretched over the area). Mode 3 tiles instead: see TileGrid. A picture without size fills the area.
PixelBox PlacePicture(PixelBox area, int32_t pictureWidth, int32_t pictureHeight, int32_t mode);

struct TileGrid {
  int32_t columns, rows;
};
// Copies of the picture at natural size that cover the client area from its top left corner.
TileGrid PlanTiles(int32_t clientWidth, int32_t clientHeight, int32_t pictureWidth, int32_t pictureHeight);

// ---- The title ----
enum TitleAlignment { kAlignLeft, kAlignCentre, kAlignRight };
struct TitlePlacement {
  TitleAlignment alignment;
  bool bottom;
};
// The positions table: 1-3 top, 4-6 bottom (left, centred, right); 7 and above top left.
TitlePlacement TitlePlacementFor(uint8_t position);

static const int32_t kTitleLargestPoints = 26;
static const int32_t kTitleSmallestPoints = 6;
// Font height in pixels for a point size on a device of `pixelsPerInch` vertical pixels.
int32_t TitleFontHeight(int32_t pixelsPerInch, int32_t points);
// Whether a title measured `titleWidth` pixels wide is narrow enough at this size.
bool TitleFits(uint8_t shadow, int32_t titleWidth, int32_t clientWidth);
// The width the lines are aligned in.
int32_t TitleLineSpace(uint8_t shadow, int32_t clientWidth);
// The top of the text block.
int32_t TitleTop(TitlePlacement placement, uint8_t shadow, int32_t clientHeight, int32_t titleHeight);
// A line's x within the line space (before the drawing offsets of 2, and shadow + 2).
int32_t TitleLineX(TitleAlignment alignment, int32_t lineSpace, int32_t lineWidth);

// Splits a title into its lines at CR, LF, CR LF or LF CR. Calls `visit(context, text, length)`
// once per line in order; returns the number of lines (1 for a text without breaks).
int32_t ForEachTitleLine(const char* text, int32_t length,
                         void (*visit)(void* context, const char* line, int32_t lineLength), void* context);

#endif
