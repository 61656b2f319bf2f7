// background_window.h: the borderless window behind every dialog: gradient or plain colour, an
// optional picture and the product's title. Its appearance is one process-wide record that the
// settings (or the uninstaller) fill; changing it and calling RepaintBackground redraws the window.
#ifndef UI_BACKGROUND_WINDOW_H
#define UI_BACKGROUND_WINDOW_H

#include <stdint.h>

#include "core/string.h"
#include "ui/bitmap_image.h"

struct HWND__;
struct HINSTANCE__;

struct BackgroundAppearance {
  String DisplayTitle;             // may hold several lines
  uint32_t TitleColor = 0;         // 0x00BBGGRR
  uint32_t TopColor = 0;
  uint32_t BottomColor = 0;
  bool MonoColor = false;          // TopColor alone instead of the gradient
  BitmapImage Picture;
  int32_t BitmapSize = 0;          // percent of the window; 0: no picture
  int32_t StretchMode = 2;
  uint8_t TitleShadow = 1;         // shadow offset in pixels; 0: none
  uint8_t TitlePosition = 0;       // 0: no title
  bool FullScreen = true;          // the whole screen rather than the work area
  String TitleFont = "Times New Roman Bold Italic";
  String TaskbarText;
};

extern BackgroundAppearance Appearance;

// Registers "XAR Window Class" on first use, creates the window owned by `parent`, captions it with
// TaskbarText and shows it; the window becomes MainWindow. A failure is fatal.
HWND__* CreateBackgroundWindow(HINSTANCE__* instance, HWND__* parent);

// Invalidates MainWindow with erasing, so a changed appearance shows; nothing without the window.
void RepaintBackground();

#endif
