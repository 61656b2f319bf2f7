// window_placement.h: where the dialogs go on the screen: centred, or at one of the eight places
// of the progress window's placement values. Plain computation; the dialogs apply the result.
#ifndef UI_WINDOW_PLACEMENT_H
#define UI_WINDOW_PLACEMENT_H

#include <stdint.h>

#include "ui/background_geometry.h"

// The window's size limited to the screen's, at the larger of 0 and (screen - size) / 2.
PixelBox CentredBox(int32_t screenWidth, int32_t screenHeight, int32_t windowWidth, int32_t windowHeight);

// The window's box for placement value `position` (0 centred, 1-3 top left/centre/right, 4-6 bottom
// left/centre/right, 7 left edge, 8 right edge). False for any other value: the window stays where
// its template put it.
bool PlacedBox(int32_t position, int32_t screenWidth, int32_t screenHeight, PixelBox& window);

#endif
