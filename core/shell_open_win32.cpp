// core/shell_open_win32.cpp: ShellOpen and OpenDocument through ShellExecuteA.
#include "core/shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "core/own_path.h"

namespace {

// Null for an empty text: the shell's "none".
const char* TextOrNull(const String& text) { return text.IsEmpty() ? nullptr : text.Text(); }

}  // namespace

bool ShellOpen(const String& file, const String& parameters, const String& directory,
               const String& verb) {
  SetLastError(0);
  if (file.IsEmpty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  HINSTANCE result = ShellExecuteA(nullptr, TextOrNull(verb), file.Text(), TextOrNull(parameters),
                                   TextOrNull(directory), SW_SHOWNORMAL);
  // The returned handle is really a status number: values above 32 mean success, so 32 itself is a
  // failure.
  if (reinterpret_cast<INT_PTR>(result) <= 32) return false;
  // Clears whatever the successful call left behind, so success is reported with last error 0.
  SetLastError(0);
  return true;
}

bool OpenDocument(const String& path) {
  // An empty path is refused by ShellOpen, with its last error.
  return ShellOpen(path, String(), OwnDirectory(), String());
}
