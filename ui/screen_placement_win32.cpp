// screen_placement_win32.cpp: centring and placing dialogs on the screen.
#include "ui/dialogs.h"

#include <windows.h>

#include "ui/window_placement.h"

namespace {

// Measures a dialog, has its new box computed from the primary screen's size, and moves it there.
// Centring may also shrink the window; placing changes only its position.
PixelBox WindowBox(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return PixelBox{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void CenterOnScreen(HWND__* window) {
  PixelBox box = WindowBox(window);
  PixelBox centred = CentredBox(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), box.width, box.height);
  MoveWindow(window, centred.x, centred.y, centred.width, centred.height, TRUE);
}

void PlaceWindow(HWND__* window, int32_t position) {
  PixelBox box = WindowBox(window);
  if (!PlacedBox(position, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), box)) return;
  // The zero size is ignored because of SWP_NOSIZE; stacking order and activation stay unchanged
  // too.
  SetWindowPos(window, nullptr, box.x, box.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
