// tests/e2e/font_listener_win32.cpp: a top-level window ("Font Listener") that waits for the
// font-change notice: font_listener FILE SECONDS writes "font change" into FILE when the notice
// comes, and ends then, or after SECONDS without it (exit status 1).
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

const char* resultFile = nullptr;

LRESULT CALLBACK ListenerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_FONTCHANGE) {
    FILE* out = fopen(resultFile, "w");
    if (out) {
      fputs("font change", out);
      fclose(out);
    }
    PostQuitMessage(0);
    return 0;
  }
  if (message == WM_TIMER) {
    PostQuitMessage(1);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  resultFile = argv[1];
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = ListenerProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "XaruFontListener";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("XaruFontListener", "Font Listener", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              0, 0, 200, 80, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return 2;
  SetTimer(window, 1, static_cast<UINT>(atoi(argv[2]) * 1000), nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return static_cast<int>(message.wParam);
}
