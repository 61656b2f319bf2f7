// core/temp_file_win32.cpp: TempFileName through GetTempFileNameA.
#include "core/temp_file.h"

#include <windows.h>

#include "process/process_state.h"

String TempFileName(const String& directory) {
  const String& folder = directory.IsEmpty() ? Process.TempDir : directory;
  char name[MAX_PATH + 1];
  if (GetTempFileNameA(folder.Text(), "ZPK", 0, name) == 0) return String();
  return String(name);
}
