// tests/e2e/startup_probe_win32.cpp: a child program that reports how it was started, for the
// tests of RunProcess: its exit code is the show-window value it was given, 255 without one.
#include <windows.h>

int main() {
  STARTUPINFOA startup;
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : 255;
}
