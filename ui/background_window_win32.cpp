// background_window_win32.cpp: creating and painting the background window.
#include "ui/background_window.h"

#include <windows.h>

#include "core/fatal.h"
#include "core/library_loader.h"
#include "process/process_state.h"
#include "ui/background_geometry.h"

// Creates the window behind the dialogs and paints it from this one record. CreateBackgroundWindow
// registers the class, makes the window and stores it in Process.MainWindow, which
// RepaintBackground later invalidates. Painting has two stages: erasing lays down the colour or
// gradient and then the picture, and WM_PAINT draws the title over them. TaskbarText and
// FullScreen are read only at creation, so they must be set before it; the other fields take
// effect at the next repaint.
BackgroundAppearance Appearance;

namespace {

const char kWindowClass[] = "XAR Window Class";
const char kWindowFailure[] = "Failed to create the installer's window.  Please reboot your machine and try again.";

typedef BOOL(WINAPI* GradientFillFunction)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// Kept at namespace scope because GradientFillOnce holds on to a function pointer into the library
// after it returns.
LibraryLoader imageLibrary;

// The gradient function of the system's image library, looked up once; null when it is absent.
GradientFillFunction GradientFillOnce() {
  static GradientFillFunction function = nullptr;
  static bool lookedUp = false;
  if (!lookedUp) {
    // Set before the attempt, so a failed load is remembered too and later erases go straight to
    // the bands.
    lookedUp = true;
    if (imageLibrary.Load("msimg32.dll")) imageLibrary.Lookup("GradientFill", function);
  }
  return function;
}

void FillBox(HDC device, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
  RECT rect = {left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  // FillRect leaves out the right and bottom edges, so neighbouring bands can share a coordinate
  // without overlapping.
  FillRect(device, &rect, brush);
  DeleteObject(brush);
}

// A corner of the gradient at (x, y) in a colour 0x00BBGGRR, its channels widened to 16 bits.
TRIVERTEX Corner(LONG x, LONG y, uint32_t colour) {
  // Each channel ends up in the high byte of its 16 bits: 0x00804020 gives red 0x2000, green
  // 0x4000 and blue 0x8000.
  TRIVERTEX corner = {x, y, static_cast<COLOR16>((colour & 0xFF) << 8), static_cast<COLOR16>(colour & 0xFF00),
                      static_cast<COLOR16>((colour >> 8) & 0xFF00), 0};
  return corner;
}

void PaintBandedGradient(HDC device, const RECT& client) {
  int32_t height = client.bottom - client.top;
  GradientBands bands = PlanGradientBands(height);
  ColorSteps steps(Appearance.TopColor, Appearance.BottomColor, bands.bandCount);
  // The last band may reach below the client area. A height of 769 plans 256 bands of 3 pixels but
  // draws 257; the extra one repeats the final colour, because Next stays there.
  for (int32_t top = client.top; top < client.bottom; top += bands.bandHeight) {
    FillBox(device, client.left, top, client.right, top + bands.bandHeight, steps.Next());
  }
}

void PaintGradient(HDC device, const RECT& client) {
  GradientFillFunction gradientFill = GradientFillOnce();
  if (gradientFill == nullptr) {
    PaintBandedGradient(device, client);
    return;
  }
  TRIVERTEX corners[2] = {Corner(client.left, client.top, Appearance.TopColor),
                          Corner(client.right, client.bottom, Appearance.BottomColor)};
  // Indexes into `corners`: the upper left and lower right vertices span the whole client area.
  GRADIENT_RECT rectangle = {0, 1};
  if (!gradientFill(device, corners, 2, &rectangle, 1, GRADIENT_FILL_RECT_V)) PaintBandedGradient(device, client);
}

void PaintPicture(HDC device, int32_t width, int32_t height) {
  const BitmapImage& picture = Appearance.Picture;
  if (!picture.HasPicture() || Appearance.BitmapSize <= 0) return;
  // A negative height marks a bitmap stored top row first; the layout needs the plain size.
  int32_t pictureHeight = picture.Height() < 0 ? -picture.Height() : picture.Height();
  // Tiles keep their natural size, so BitmapSize only switches the picture on or off in this mode.
  if (Appearance.StretchMode == kStretchTile) {
    TileGrid grid = PlanTiles(width, height, picture.Width(), pictureHeight);
    for (int32_t row = 0; row < grid.rows; ++row) {
      for (int32_t column = 0; column < grid.columns; ++column) {
        picture.Draw(device, PixelBox{column * picture.Width(), row * pictureHeight, picture.Width(), pictureHeight});
      }
    }
    return;
  }
  PixelBox area = ScaledArea(width, height, Appearance.BitmapSize);
  picture.Draw(device, PlacePicture(area, picture.Width(), pictureHeight, Appearance.StretchMode));
}

void EraseBackground(HWND window, HDC device) {
  RECT client;
  GetClientRect(window, &client);
  if (Appearance.MonoColor) {
    FillBox(device, client.left, client.top, client.right, client.bottom, Appearance.TopColor);
  } else {
    PaintGradient(device, client);
  }
  PaintPicture(device, client.right - client.left, client.bottom - client.top);
}

HFONT CreateTitleFont(HDC device, int32_t points) {
  // A positive height asks CreateFontA for the cell height. At 96 pixels per inch, 26 points give
  // 34 pixels and 6 points give 8. The caller must delete the font.
  int32_t height = TitleFontHeight(GetDeviceCaps(device, LOGPIXELSY), points);
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, Appearance.TitleFont.Text());
}

// One walk over the title's lines: measuring (the widest line and the sum of the heights) or,
// with `draw`, drawing each line aligned in the line space below the one before.
struct TitleLines {
  HDC device;
  bool draw;
  TitleAlignment alignment;
  // This and the next three fields serve the drawing walk only; `width` and `height` are the
  // totals of the measuring walk.
  int32_t lineSpace;
  int32_t x;
  int32_t y;
  int32_t lineHeight;
  int32_t width;
  int32_t height;
};

void VisitLine(void* context, const char* line, int32_t length) {
  TitleLines* lines = static_cast<TitleLines*>(context);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(lines->device, line, length, &extent);
  if (!lines->draw) {
    if (extent.cx > lines->width) lines->width = extent.cx;
    lines->height += extent.cy;
    return;
  }
  // Each line is aligned by its own width, so it is measured again in the drawing walk.
  int32_t x = lines->x + TitleLineX(lines->alignment, lines->lineSpace, extent.cx);
  TextOutA(lines->device, x, lines->y, line, length);
  lines->y += lines->lineHeight;
}

void PaintTitle(HWND window, HDC device) {
  const String& title = Appearance.DisplayTitle;
  // Position 0 has to stop here, since TitlePlacementFor would turn it into top left.
  if (title.IsBlank() || Appearance.TitlePosition == 0) return;
  RECT client;
  GetClientRect(window, &client);
  int32_t width = client.right - client.left;
  int32_t height = client.bottom - client.top;
  uint8_t shadow = Appearance.TitleShadow;

  // The largest size from 26 points down whose title fits; 6 points is used whatever it measures.
  // Each font selected gives back the one before, which is then free to delete.
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
  TitleLines lines;
  for (int32_t points = kTitleLargestPoints; points >= kTitleSmallestPoints; --points) {
    font = CreateTitleFont(device, points);
    HGDIOBJ replaced = SelectObject(device, font);
    if (points == kTitleLargestPoints) {
      previous = replaced;
    } else {
      DeleteObject(replaced);
    }
    // Starts the totals afresh for every size, because VisitLine adds to them.
    lines = TitleLines{device, false, kAlignLeft, 0, 0, 0, 0, 0, 0};
    ForEachTitleLine(title.Text(), title.Length(), VisitLine, &lines);
    if (TitleFits(shadow, lines.width, width)) break;
  }

  TEXTMETRICA metrics;
  GetTextMetricsA(device, &metrics);
  TitlePlacement placement = TitlePlacementFor(Appearance.TitlePosition);
  // Uses the height measured with the chosen font, so it must come before `lines` is refilled for
  // drawing.
  int32_t top = TitleTop(placement, shadow, height, lines.height);
  // Otherwise each line would fill its text box with the background colour, covering the picture
  // and the shadow.
  SetBkMode(device, TRANSPARENT);
  // The black shadow first, moved by its width, when there is one; then the title itself.
  for (int32_t offset = shadow;; offset = 0) {
    SetTextColor(device, offset != 0 ? RGB(0, 0, 0) : Appearance.TitleColor);
    lines = TitleLines{device, true, placement.alignment, TitleLineSpace(shadow, width), offset + 2, top + offset,
                       metrics.tmHeight, 0, 0};
    ForEachTitleLine(title.Text(), title.Length(), VisitLine, &lines);
    if (offset == 0) break;
  }
  // A font cannot be deleted properly while it is selected, so the device's original font goes
  // back first.
  SelectObject(device, previous);
  DeleteObject(font);
}

LRESULT CALLBACK BackgroundProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      EraseBackground(window, reinterpret_cast<HDC>(wParam));
      // Tells Windows the background is done; the class has no brush that could fill it.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint sends any pending WM_ERASEBKGND, so gradient and picture are in place before
      // the title.
      HDC device = BeginPaint(window, &paint);
      PaintTitle(window, device);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void RegisterOnce(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass = {};
  // A change of size invalidates the whole window, as the gradient, picture and title all depend
  // on its full extent.
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = BackgroundProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) FatalError(kWindowFailure);
  registered = true;
}

}  // namespace

HWND__* CreateBackgroundWindow(HINSTANCE__* instance, HWND__* parent) {
  RegisterOnce(instance);
  RECT area = {0, 0, 0, 0};
  // If the work area cannot be read, the record itself switches to full screen, which also selects
  // the show command below.
  if (!Appearance.FullScreen && !SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) Appearance.FullScreen = true;
  // The empty rectangle is only a starting size; SW_SHOWMAXIMIZED enlarges the window.
  if (Appearance.FullScreen) area = RECT{0, 0, 0, 0};
  HWND window = CreateWindowExA(0, kWindowClass, "", WS_POPUP, area.left, area.top, area.right - area.left,
                                area.bottom - area.top, parent, nullptr, instance, nullptr);
  if (window == nullptr) FatalError(kWindowFailure);
  Process.MainWindow = window;
  SetWindowTextA(window, Appearance.TaskbarText.Text());
  // Windows may replace the command of a process's first ShowWindow call with the launcher's; this
  // call can absorb that, leaving the next one to decide.
  ShowWindow(window, SW_HIDE);
  ShowWindow(window, Appearance.FullScreen ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  InvalidateRect(window, nullptr, TRUE);
  return window;
}

void RepaintBackground() {
  if (Process.MainWindow == nullptr) return;
  InvalidateRect(Process.MainWindow, nullptr, TRUE);
  // Sends WM_PAINT directly, so the new look is drawn before returning instead of waiting for the
  // message loop.
  UpdateWindow(Process.MainWindow);
}
