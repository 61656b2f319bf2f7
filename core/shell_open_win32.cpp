// core/shell_open_win32.cpp: ShellOpen and OpenDocument through ShellExecuteA.
#include "core/shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "core/own_path.h"

namespace {

// Null for an empty text: the shell's "none".
const char* TextOrNull(const String& text) { return text.IsEmpty() ? nullptr : text.Text(); }

// ShellExecuteA of the texts (null: none); false for an empty file, with the error of an invalid
// parameter.
bool Execute(const String& file, const char* parameters, const char* directory, const char* verb) {
  SetLastError(0);
  if (file.IsEmpty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  HINSTANCE result =
      ShellExecuteA(nullptr, verb, file.Text(), parameters, directory, SW_SHOWNORMAL);
  if (reinterpret_cast<INT_PTR>(result) <= 32) return false;
  SetLastError(0);
  return true;
}

}  // namespace

bool ShellOpen(const String& file, const String& parameters, const String& directory,
               const String& verb) {
  return Execute(file, TextOrNull(parameters), TextOrNull(directory), TextOrNull(verb));
}

bool OpenDocument(const String& path) {
  String directory = OwnDirectory();
  return Execute(path, nullptr, TextOrNull(directory), nullptr);
}
