// core/shell_library_win32.h: the special-folder and change-notification functions of
// "shell32.dll", looked up by name on first need (Win32 only).
//
// Both entry points are needed together: when the library cannot be loaded or lacks either, it is
// released, ShellEntryPoints() is null, and it is tried again at the next need. Once found, it stays loaded.
#ifndef CORE_SHELL_LIBRARY_WIN32_H
#define CORE_SHELL_LIBRARY_WIN32_H

#include <windows.h>
#include <shlobj.h>

struct ShellFunctions {
  decltype(&::SHGetSpecialFolderPathA) SHGetSpecialFolderPathA;
  decltype(&::SHChangeNotify) SHChangeNotify;
};

// The two entry points, or null when the shell does not offer both.
const ShellFunctions* ShellEntryPoints();

#endif
