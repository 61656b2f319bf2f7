// core/system_folders_win32.cpp: the folder queries, each trying the registry or the shell first and
// its fixed fallback last.
#include "core/system_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "core/environment.h"
#include "core/folder_text.h"
#include "core/os_version.h"
#include "core/path_text.h"
#include "core/registry_key.h"
#include "core/shell_library_win32.h"
#include "core/system_directories.h"
#include "core/text_search.h"

namespace {

const int32_t kEnvironmentBuffer = 32000;

String InWindowsDir(const char* name) { return JoinPath(SystemWindowsDir(), name); }

// `folder`, or `fallback` when it is empty.
String Or(const String& folder, const String& fallback) { return folder.IsEmpty() ? fallback : folder; }

// The folders that the "Shell Folders" value or else the shell names, each with its fallback:
// `fallbackName` joined below `fallbackBase` (another of these folders, the Windows directory, or
// nothing, which leaves the name alone; a null name leaves the base alone).
enum ShellFolderId : uint8_t {
  kDesktop, kCommonDesktop, kDocuments, kCommonDocuments, kFavorites, kCommonFavorites, kFonts,
  kStartMenu, kCommonStartMenu, kPrograms, kCommonPrograms, kStartup, kCommonStartup, kAppData,
  kWindowsDirBase, kNoBase
};

struct ShellFolderRule {
  const char* valueName;
  uint8_t csidl;
  bool common;
  // Levels above the "Common Startup" value tried after the shell (0: none).
  uint8_t levelsAboveCommonStartup;
  ShellFolderId fallbackBase;
  const char* fallbackName;
};

const ShellFolderRule kShellFolderRules[] = {
    {"Desktop", CSIDL_DESKTOPDIRECTORY, false, 0, kWindowsDirBase, "Desktop"},
    {"Common Desktop", CSIDL_COMMON_DESKTOPDIRECTORY, true, 0, kDesktop, nullptr},
    {"Personal", CSIDL_PERSONAL, false, 0, kNoBase, "c:\\My Documents"},
    {"Common Documents", CSIDL_COMMON_DOCUMENTS, true, 0, kDocuments, nullptr},
    {"Favorites", CSIDL_FAVORITES, false, 0, kWindowsDirBase, "Favorites"},
    {"Common Favorites", CSIDL_COMMON_FAVORITES, true, 0, kFavorites, nullptr},
    {"Fonts", CSIDL_FONTS, false, 0, kWindowsDirBase, "Fonts"},
    {"Start Menu", CSIDL_STARTMENU, false, 0, kWindowsDirBase, "Start Menu"},
    {"Common Start Menu", CSIDL_COMMON_STARTMENU, true, 2, kStartMenu, nullptr},
    {"Programs", CSIDL_PROGRAMS, false, 0, kStartMenu, "Programs"},
    {"Common Programs", CSIDL_COMMON_PROGRAMS, true, 1, kPrograms, nullptr},
    {"Startup", CSIDL_STARTUP, false, 0, kPrograms, "StartUp"},
    {"Common Startup", CSIDL_COMMON_STARTUP, true, 0, kStartup, nullptr},
    {"AppData", CSIDL_APPDATA, false, 0, kNoBase, nullptr},
};

String ShellFolder(ShellFolderId id) {
  const ShellFolderRule& rule = kShellFolderRules[id];
  String folder = ShellFolderValue(rule.valueName, rule.common);
  if (folder.IsEmpty()) folder = SpecialFolder(rule.csidl);
  if (folder.IsEmpty() && rule.levelsAboveCommonStartup > 0) {
    folder = ShellFolderValue("Common Startup", true);
    for (uint8_t level = 0; level < rule.levelsAboveCommonStartup; ++level) {
      folder = ParentFolder(folder);
    }
  }
  if (!folder.IsEmpty()) return folder;
  ShellFolderId base = rule.fallbackBase;
  if (base == kNoBase) return JoinPath(String(), rule.fallbackName);
  if (base == kWindowsDirBase) return JoinPath(SystemWindowsDir(), rule.fallbackName);
  return JoinPath(ShellFolder(base), rule.fallbackName);
}

}  // namespace

String ShellFolderValue(const char* name, bool common) {
  String path("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\");
  // The value name becomes the last component of the path, so key and value reach ReadValuePath as
  // one text, for example "...\Shell Folders\Desktop".
  path.Append(name);
  String value;
  RegistryKey key;
  key.ReadValuePath(value, common ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, path.Text(), "", 0);
  TrimShellFolderValue(value);
  return value;
}

String CurrentVersionValue(const char* name) {
  String path;
  path.Format("Software\\Microsoft\\Windows\\CurrentVersion\\%s", name);
  String value;
  RegistryKey key;
  key.ReadValuePath(value, HKEY_LOCAL_MACHINE, path.Text(), "", 0);
  return value;
}

String SpecialFolder(int32_t csidl) {
  const ShellFunctions* shell = ShellEntryPoints();
  // Without the shell library the result is empty, which sends the caller on to its next source.
  if (!shell) return String();
  char buffer[MAX_PATH + 1];
  buffer[0] = 0;
  // FALSE tells the shell not to create a missing folder, so a query leaves the disk unchanged.
  if (!shell->SHGetSpecialFolderPathA(nullptr, buffer, csidl, FALSE)) return String();
  buffer[MAX_PATH] = 0;
  return String(buffer);
}

String GetDesktopFolder() { return ShellFolder(kDesktop); }

String GetCommonDesktopFolder() { return ShellFolder(kCommonDesktop); }

String GetInfFolder() {
  String folder = CurrentVersionValue("DevicePath");
  if (folder.IsEmpty()) return InWindowsDir("INF");
  // A path without the variable is returned as stored. Otherwise the variable is expanded on its
  // own and its value put in place of the first occurrence, so the rest of the path is not
  // expanded.
  if (Find(folder, kSystemRootVariable, 0, kFindIgnoreCase) < 0) return folder;
  String systemRoot(kSystemRootVariable);
  if (ExpandEnvironmentText(systemRoot, kEnvironmentBuffer)) ReplaceFirstSystemRoot(folder, systemRoot);
  return folder;
}

String GetDocumentsFolder() { return ShellFolder(kDocuments); }

String GetCommonDocumentsFolder() { return ShellFolder(kCommonDocuments); }

String GetFavoritesFolder() { return ShellFolder(kFavorites); }

String GetCommonFavoritesFolder() { return ShellFolder(kCommonFavorites); }

String GetFontsFolder() { return ShellFolder(kFonts); }

String GetWebRootFolder() {
  String folder;
  RegistryKey key;
  key.ReadKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\INetStp", "PathWWWRoot", folder,
                   RegistryKey::kOpenOnly);
  return Or(folder, "c:\\Inetpub\\wwwroot");
}

String GetWebServerFolder() { return WebServerFolderOf(GetWebRootFolder()); }

String GetMediaFolder() {
  String folder = CurrentVersionValue("MediaPath");
  return folder.IsEmpty() ? InWindowsDir("Media") : folder;
}

String GetProgramFilesFolder() {
  String folder = SpecialFolder(CSIDL_PROGRAM_FILES);
  if (folder.IsEmpty()) folder = CurrentVersionValue("ProgramFilesDir");
  return Or(folder, "c:\\Program Files");
}

String GetStartMenuFolder() { return ShellFolder(kStartMenu); }

String GetCommonStartMenuFolder() { return ShellFolder(kCommonStartMenu); }

String GetProgramsFolder() { return ShellFolder(kPrograms); }

String GetCommonProgramsFolder() { return ShellFolder(kCommonPrograms); }

String GetStartupFolder() { return ShellFolder(kStartup); }

String GetCommonStartupFolder() { return ShellFolder(kCommonStartup); }

String GetAppDataFolder() { return ShellFolder(kAppData); }

String GetCommonAppDataFolder() {
  String folder = SpecialFolder(CSIDL_COMMON_APPDATA);
  // Here the shell is asked first and the registry second, and the result can still be empty.
  return folder.IsEmpty() ? CurrentVersionValue("Explorer\\Shell Folders\\Common AppData") : folder;
}

String GetCommonFilesFolder() {
  String folder = SpecialFolder(CSIDL_PROGRAM_FILES_COMMON);
  if (folder.IsEmpty()) folder = CurrentVersionValue("CommonFilesDir");
  return folder.IsEmpty() ? JoinPath(GetProgramFilesFolder(), "Common Files") : folder;
}

String GetSystemFolder() {
  char buffer[MAX_PATH];
  UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
  // On success the length leaves out the terminator. A buffer that is too small yields the needed
  // size instead, which exceeds MAX_PATH and is rejected here, as is the 0 of a failure.
  if (length > 0 && length < MAX_PATH) return String(buffer, static_cast<int32_t>(length));
  return InWindowsDir(IsNtFamily() ? "System32" : "System");
}

char GetBootDrive() {
  String bootDir;
  RegistryKey key;
  key.ReadValuePath(bootDir, HKEY_LOCAL_MACHINE,
                    "Software\\Microsoft\\Windows\\CurrentVersion\\Setup\\BootDir", "", 0);
  return BootDriveLetterOf(bootDir);
}
