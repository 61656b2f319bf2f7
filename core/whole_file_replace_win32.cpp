// core/whole_file_replace_win32.cpp: ReplaceWholeFile through a temporary file beside the target.
#include "core/whole_file_replace.h"

#include <windows.h>

#include "core/file_replace.h"
#include "core/file_utils.h"
#include "core/path_text.h"
#include "core/temp_file.h"

namespace {

// Deletes the temporary file and keeps the failure's own reason as the last error.
bool Discard(const String& temporary) {
  DWORD error = GetLastError();
  DeleteFileA(temporary.Text());
  SetLastError(error);
  return false;
}

}  // namespace

bool ReplaceWholeFile(const String& path, const String& content) {
  if (path.IsEmpty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  String temporary = TempFileName(DirectoryOf(path));
  if (temporary.IsEmpty()) return false;
  if (!WriteFileFromBytes(temporary, content)) return Discard(temporary);
  bool placed = FileExists(path) ? ReplaceFileWith(temporary, path)
                                 : MoveFileA(temporary.Text(), path.Text()) != 0;
  return placed || Discard(temporary);
}
