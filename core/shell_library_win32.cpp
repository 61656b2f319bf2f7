// core/shell_library_win32.cpp: loads "shell32.dll" and looks up its two functions, both or none.
#include "core/shell_library_win32.h"

#include "core/library_loader.h"

namespace {

LibraryLoader library;

}  // namespace

const ShellFunctions* ShellEntryPoints() {
  static ShellFunctions functions;
  if (library.IsLoaded()) return &functions;
  if (!library.Load("shell32.dll")) return nullptr;
  bool found = library.Lookup("SHGetSpecialFolderPathA", functions.SHGetSpecialFolderPathA);
  found = library.Lookup("SHChangeNotify", functions.SHChangeNotify) && found;
  if (found) return &functions;
  library.Release();
  return nullptr;
}
