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

const bool kCommon = true;
const bool kPerUser = false;
const int32_t kEnvironmentBuffer = 32000;

// The "Shell Folders" value, else the shell's folder.
String ShellOrSpecial(const char* name, bool common, int32_t csidl) {
  String folder = ShellFolderValue(name, common);
  if (folder.IsEmpty()) folder = SpecialFolder(csidl);
  return folder;
}

String InWindowsDir(const char* name) { return JoinPath(SystemWindowsDir(), name); }

// `folder`, or `fallback` when it is empty.
String Or(const String& folder, const String& fallback) { return folder.IsEmpty() ? fallback : folder; }

}  // namespace

String ShellFolderValue(const char* name, bool common) {
  String path("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\");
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
  if (!shell) return String();
  char buffer[MAX_PATH + 1];
  buffer[0] = 0;
  if (!shell->SHGetSpecialFolderPathA(nullptr, buffer, csidl, FALSE)) return String();
  buffer[MAX_PATH] = 0;
  return String(buffer);
}

String GetDesktopFolder() {
  String folder = ShellOrSpecial("Desktop", kPerUser, CSIDL_DESKTOPDIRECTORY);
  return folder.IsEmpty() ? InWindowsDir("Desktop") : folder;
}

String GetCommonDesktopFolder() {
  String folder = ShellOrSpecial("Common Desktop", kCommon, CSIDL_COMMON_DESKTOPDIRECTORY);
  return folder.IsEmpty() ? GetDesktopFolder() : folder;
}

String GetInfFolder() {
  String folder = CurrentVersionValue("DevicePath");
  if (folder.IsEmpty()) return InWindowsDir("INF");
  if (Find(folder, kSystemRootVariable, 0, kFindIgnoreCase) < 0) return folder;
  String systemRoot(kSystemRootVariable);
  if (ExpandEnvironmentText(systemRoot, kEnvironmentBuffer)) ReplaceFirstSystemRoot(folder, systemRoot);
  return folder;
}

String GetDocumentsFolder() {
  return Or(ShellOrSpecial("Personal", kPerUser, CSIDL_PERSONAL), "c:\\My Documents");
}

String GetCommonDocumentsFolder() {
  String folder = ShellOrSpecial("Common Documents", kCommon, CSIDL_COMMON_DOCUMENTS);
  return folder.IsEmpty() ? GetDocumentsFolder() : folder;
}

String GetFavoritesFolder() {
  String folder = ShellOrSpecial("Favorites", kPerUser, CSIDL_FAVORITES);
  return folder.IsEmpty() ? InWindowsDir("Favorites") : folder;
}

String GetCommonFavoritesFolder() {
  String folder = ShellOrSpecial("Common Favorites", kCommon, CSIDL_COMMON_FAVORITES);
  return folder.IsEmpty() ? GetFavoritesFolder() : folder;
}

String GetFontsFolder() {
  String folder = ShellOrSpecial("Fonts", kPerUser, CSIDL_FONTS);
  return folder.IsEmpty() ? InWindowsDir("Fonts") : folder;
}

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

String GetStartMenuFolder() {
  String folder = ShellOrSpecial("Start Menu", kPerUser, CSIDL_STARTMENU);
  return folder.IsEmpty() ? InWindowsDir("Start Menu") : folder;
}

String GetCommonStartMenuFolder() {
  String folder = ShellOrSpecial("Common Start Menu", kCommon, CSIDL_COMMON_STARTMENU);
  if (folder.IsEmpty()) folder = ParentFolder(ParentFolder(ShellFolderValue("Common Startup", kCommon)));
  return folder.IsEmpty() ? GetStartMenuFolder() : folder;
}

String GetProgramsFolder() {
  String folder = ShellOrSpecial("Programs", kPerUser, CSIDL_PROGRAMS);
  return folder.IsEmpty() ? JoinPath(GetStartMenuFolder(), "Programs") : folder;
}

String GetCommonProgramsFolder() {
  String folder = ShellOrSpecial("Common Programs", kCommon, CSIDL_COMMON_PROGRAMS);
  if (folder.IsEmpty()) folder = ParentFolder(ShellFolderValue("Common Startup", kCommon));
  return folder.IsEmpty() ? GetProgramsFolder() : folder;
}

String GetStartupFolder() {
  String folder = ShellOrSpecial("Startup", kPerUser, CSIDL_STARTUP);
  return folder.IsEmpty() ? JoinPath(GetProgramsFolder(), "StartUp") : folder;
}

String GetCommonStartupFolder() {
  String folder = ShellOrSpecial("Common Startup", kCommon, CSIDL_COMMON_STARTUP);
  return folder.IsEmpty() ? GetStartupFolder() : folder;
}

String GetAppDataFolder() { return ShellOrSpecial("AppData", kPerUser, CSIDL_APPDATA); }

String GetCommonAppDataFolder() {
  String folder = SpecialFolder(CSIDL_COMMON_APPDATA);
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
