// window_placement.cpp: centring and the placement values.
#include "ui/window_placement.h"

// Computes window positions from plain numbers, without touching a window. Centring limits the
// size first and so never yields a negative corner: a 1200x400 window on a 1024x768 screen becomes
// 1024x400 at 0, 184.
PixelBox CentredBox(int32_t screenWidth, int32_t screenHeight, int32_t windowWidth, int32_t windowHeight) {
  int32_t width = windowWidth < screenWidth ? windowWidth : screenWidth;
  int32_t height = windowHeight < screenHeight ? windowHeight : screenHeight;
  int32_t x = (screenWidth - width) / 2;
  int32_t y = (screenHeight - height) / 2;
  return PixelBox{x > 0 ? x : 0, y > 0 ? y : 0, width, height};
}

namespace {

// Where a window goes along one side of the screen with `room` pixels to spare: at the start (0),
// centred (1) or at the end (2).
int32_t Along(int32_t room, uint8_t place) { return place == 2 ? room : (place == 1 ? room / 2 : 0); }

}  // namespace

bool PlacedBox(int32_t position, int32_t screenWidth, int32_t screenHeight, PixelBox& window) {
  // Per position the horizontal place plus 3 times the vertical one: centred; top left, centre,
  // right; bottom left, centre, right; left and right of the middle.
  static const uint8_t kPlaces[9] = {4, 0, 1, 2, 6, 7, 8, 3, 5};
  if (position < 0 || position > 8) return false;
  window.x = Along(screenWidth - window.width, kPlaces[position] % 3);
  window.y = Along(screenHeight - window.height, kPlaces[position] / 3);
  return true;
}
