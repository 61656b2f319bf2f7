// core/protected_folders_win32.cpp: the system's named folders, and the guard on the full path.
#include "core/protected_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "core/path_text.h"
#include "core/system_directories.h"
#include "core/system_folders.h"

namespace {

// Shell folders without a function of their own in core/system_folders.h.
const int kShellFolders[] = {CSIDL_PROFILE,       CSIDL_MYPICTURES,      CSIDL_MYMUSIC,
                             CSIDL_MYVIDEO,       CSIDL_LOCAL_APPDATA,   CSIDL_COMMON_PICTURES,
                             CSIDL_COMMON_MUSIC,  CSIDL_COMMON_VIDEO,    CSIDL_WINDOWS,
                             CSIDL_SYSTEMX86,     CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMONX86,
                             CSIDL_COMMON_TEMPLATES, CSIDL_TEMPLATES};
// Environment variables that name the profiles and the other view's program folders.
const char* const kFolderVariables[] = {"USERPROFILE",        "ALLUSERSPROFILE",     "PUBLIC",
                                        "ProgramFiles",       "ProgramFiles(x86)",   "ProgramW6432",
                                        "CommonProgramFiles", "CommonProgramFiles(x86)",
                                        "CommonProgramW6432", "SystemRoot",          "windir"};

String EnvironmentFolder(const char* name) {
  char buffer[MAX_PATH];
  DWORD length = GetEnvironmentVariableA(name, buffer, MAX_PATH);
  // 0 means an unset or empty variable; a value that does not fit returns the size it needs, so
  // the buffer is not used then.
  if (length == 0 || length >= MAX_PATH) return String();
  return String(buffer, static_cast<int32_t>(length));
}

// The full, long form without a final backslash; the text itself when the system cannot make one.
String CanonicalPath(const String& path) {
  char full[MAX_PATH];
  // Resolves '.' and '..' and completes a relative path from the current directory, whether or not
  // the result exists.
  DWORD length = GetFullPathNameA(path.Text(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return path;
  char longer[MAX_PATH];
  // Expands short names such as 'PROGRA~1', but fails for a path that does not exist; the full
  // form is used then.
  DWORD longLength = GetLongPathNameA(full, longer, MAX_PATH);
  String result = (longLength > 0 && longLength < MAX_PATH)
                      ? String(longer, static_cast<int32_t>(longLength))
                      : String(full, static_cast<int32_t>(length));
  // 'C:\' has 3 characters and keeps its backslash, without which it would mean the drive's
  // current directory.
  if (result.Length() > 3) result.TrimRightChar('\\');
  return result;
}

// Stores a folder as the system spells it and, when that differs, in its canonical form too, so a
// tree given in either spelling can match. Blank answers are dropped here, which lets callers pass
// on each query's result unchecked.
void Add(Vector<String>& folders, const String& folder) {
  if (folder.IsBlank()) return;
  folders.Append(folder);
  String canonical = CanonicalPath(folder);
  if (!SamePath(canonical, folder)) folders.Append(canonical);
}

}  // namespace

Vector<String> SystemNamedFolders() {
  // Static, so the table sits with the constants rather than being copied from a written one.
  static String (*const named[])() = {
      GetDesktopFolder,      GetCommonDesktopFolder,   GetDocumentsFolder,  GetCommonDocumentsFolder,
      GetFavoritesFolder,    GetCommonFavoritesFolder, GetFontsFolder,      GetProgramFilesFolder,
      GetStartMenuFolder,    GetCommonStartMenuFolder, GetProgramsFolder,   GetCommonProgramsFolder,
      GetStartupFolder,      GetCommonStartupFolder,   GetAppDataFolder,    GetCommonAppDataFolder,
      GetCommonFilesFolder,  GetSystemFolder};
  Vector<String> folders;
  for (auto query : named) Add(folders, query());
  for (int csidl : kShellFolders) Add(folders, SpecialFolder(csidl));
  for (const char* name : kFolderVariables) Add(folders, EnvironmentFolder(name));
  String profile = SpecialFolder(CSIDL_PROFILE);
  if (!profile.IsEmpty()) Add(folders, JoinPath(profile, "Downloads"));
  Add(folders, SystemWindowsDir());
  return folders;
}

bool IsProtectedTree(const String& tree) {
  // Must come before CanonicalPath, which would turn a relative 'data' into an absolute path below
  // the current directory and so hide that it was relative.
  if (IsRootOrRelative(tree)) return true;
  String trimmed(tree);
  trimmed.Trim();
  Vector<String> folders = SystemNamedFolders();
  // Either form is enough to protect the tree: 'C:\Windows\..' becomes the root 'C:\' only in the
  // canonical form.
  return IsProtectedTreeOf(CanonicalPath(trimmed), folders) || IsProtectedTreeOf(trimmed, folders);
}
