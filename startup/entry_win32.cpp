// startup/entry_win32.cpp: WinMain, the GUI entry point the C runtime calls; hands over to Entry.
#include <windows.h>

#include "startup/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLineTail, int) {
  Entry(instance, commandLineTail);
}
