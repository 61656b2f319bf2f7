// core/temp_file_win32.cpp: TempFileName through GetTempFileNameA.
#include "core/temp_file.h"

#include <windows.h>

#include "core/system_directories.h"

// Passing 0 as the unique number makes the system choose an unused name and create that file at
// once.
String TempFileName(const String& directory) {
  const String& folder = directory.IsEmpty() ? SystemTempDir() : directory;
  char name[MAX_PATH + 1];
  if (GetTempFileNameA(folder.Text(), "ZPK", 0, name) == 0) return String();
  return String(name);
}
