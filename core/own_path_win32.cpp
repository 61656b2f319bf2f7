// core/own_path_win32.cpp: the running program's own path, from GetModuleFileNameA.
#include "core/own_path.h"

#include <windows.h>

#include "core/path_text.h"

// Asks the system for the program's path on each call and derives the other texts from it through
// the path functions.
String OwnPath() {
  char buffer[kOwnPathBuffer];
  DWORD length = GetModuleFileNameA(nullptr, buffer, kOwnPathBuffer);
  // A length that fills the buffer means the path was cut off, so it counts as a failure.
  if (length == 0 || length >= static_cast<DWORD>(kOwnPathBuffer)) return String();
  return String(buffer, static_cast<int32_t>(length));
}

String OwnDirectory() { return DirectoryOf(OwnPath()); }

String OwnName() { return NameOf(OwnPath()); }

char OwnDriveLetter() { return DriveLetter(OwnPath()); }

String JoinOwnDirectory(const String& name) { return JoinPath(OwnDirectory(), name); }

bool MakeAbsoluteToOwnDirectory(String& path) { return MakeAbsolute(path, OwnDirectory().Text()); }
