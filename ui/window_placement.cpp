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

bool PlacedBox(int32_t position, int32_t screenWidth, int32_t screenHeight, PixelBox& window) {
  int32_t left = 0;
  int32_t centreX = (screenWidth - window.width) / 2;
  int32_t right = screenWidth - window.width;
  int32_t top = 0;
  int32_t centreY = (screenHeight - window.height) / 2;
  int32_t bottom = screenHeight - window.height;
  struct Place { int32_t x, y; };
  // Indexed by `position`, so the order is fixed. An 800x600 window on a 1024x768 screen at
  // position 6 goes to 224, 168.
  const Place places[] = {{centreX, centreY}, {left, top},     {centreX, top},  {right, top},    {left, bottom},
                          {centreX, bottom},  {right, bottom}, {left, centreY}, {right, centreY}};
  if (position < 0 || position > 8) return false;
  window.x = places[position].x;
  window.y = places[position].y;
  return true;
}
