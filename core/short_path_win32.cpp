// core/short_path_win32.cpp: ShortPath through GetShortPathNameA.
#include "core/short_path.h"

#include <windows.h>

// Asks the system for the short form in a generously sized buffer and falls back to the path as
// given.
String ShortPath(const String& path) {
  if (path.IsEmpty()) return String();
  int32_t size = path.Length() * 2 > MAX_PATH ? path.Length() * 2 : MAX_PATH;
  String shortPath;
  char* buffer = shortPath.Resize(size);
  DWORD length = GetShortPathNameA(path.Text(), buffer, static_cast<DWORD>(size));
  // A result of at least the buffer size is the size needed, not a length written.
  if (length == 0 || length >= static_cast<DWORD>(size)) return path;
  shortPath.Resize(static_cast<int32_t>(length));
  return shortPath;
}
