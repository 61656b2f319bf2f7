// install/path_variables_win32.cpp: the variables' current values from the folder queries, the
// program's own path and the process state, and the expansion of a text.
#include "install/path_variables.h"

#include "archive/install_settings.h"
#include "core/environment.h"
#include "core/own_path.h"
#include "core/path_text.h"
#include "core/system_folders.h"
#include "process/process_state.h"

namespace {

const int32_t kEnvironmentExpansionBuffer = 31999;

// Every variable, of the installer or of the environment, is written between percent signs; the
// values ask the registry and the shell for some 25 folders, a dozen round trips each under wine,
// so a text without a percent sign (most file targets) does without them.
bool MayNameVariables(const String& text) { return text.ContainsChar('%'); }

// The folder each variable names, indexed by PathVariable; null for the variables whose values come
// from the process state or the installer's own path. A table costs the stub less than one call
// and assignment per variable.
typedef String (*FolderQuery)();
const FolderQuery kFolderQueries[kPathVariableCount] = {
    nullptr,                   // BootDrive
    GetCommonFilesFolder,      // CommonDir
    nullptr,                   // InstallDir
    nullptr,                   // InstallDrive
    nullptr,                   // UninstallDir
    GetProgramFilesFolder,     // ProgramsDir
    nullptr,                   // SharedDir
    GetSystemFolder,           // SystemDir
    nullptr,                   // InstallerDir
    nullptr,                   // InstallerDrive
    nullptr,                   // InstallerFilename
    nullptr,                   // InstallerFilepath
    GetInfFolder,              // DeviceDir
    GetMediaFolder,            // MediaDir
    GetFavoritesFolder,        // FavoritesDir
    GetCommonFavoritesFolder,  // FavoritesAllDir
    GetFontsFolder,            // FontDir
    GetDesktopFolder,          // DesktopDir
    GetCommonDesktopFolder,    // DesktopAllDir
    GetDocumentsFolder,        // DocumentDir
    GetCommonDocumentsFolder,  // DocumentAllDir
    GetStartMenuFolder,        // StartMenuDir
    GetCommonStartMenuFolder,  // StartMenuAllDir
    GetProgramsFolder,         // SMProgramsDir
    GetCommonProgramsFolder,   // SMProgramsAllDir
    GetStartupFolder,          // StartupDir
    GetCommonStartupFolder,    // StartupAllDir
    GetWebServerFolder,        // Inetpub
    GetAppDataFolder,          // AppDataDir
    GetCommonAppDataFolder,    // AppDataAllDir
    nullptr,                   // Temp
    nullptr,                   // WinDir
};

}  // namespace

PathVariableValues GatherPathVariables(const String& uninstallDir, const String& sharedDir) {
  PathVariableValues values;
  String* value = values.value;  // all empty: the drives are appended in place
  for (int32_t i = 0; i < kPathVariableCount; ++i) {
    if (kFolderQueries[i]) value[i] = kFolderQueries[i]();
  }
  AppendDriveWithColon(value[kBootDriveVariable], GetBootDrive());
  value[kInstallDirVariable] = Process.InstallDir;
  AppendDriveWithColon(value[kInstallDriveVariable], DriveLetter(Process.InstallDir));
  value[kUninstallDirVariable] = uninstallDir;
  value[kSharedDirVariable] = sharedDir;
  value[kInstallerDirVariable] = OwnDirectory();
  if (char letter = OwnDriveLetter()) value[kInstallerDriveVariable].Append(letter);
  value[kInstallerFilenameVariable] = OwnName();
  value[kInstallerFilepathVariable] = OwnPath();
  value[kTempVariable] = Process.TempDir;
  value[kWinDirVariable] = Process.WindowsDir;
  return values;
}

PathVariableValues CurrentPathVariables() {
  return GatherPathVariables(JoinPath(Process.InstallDir, Settings.UninstallSubdir),
                             Settings.SharedPath);
}

void ExpandPathVariables(String& text) {
  if (!MayNameVariables(text)) return;
  ReplacePathVariables(text, CurrentPathVariables());
  ExpandEnvironmentText(text, kEnvironmentExpansionBuffer);
}

bool NamesEmptyPathVariable(const String& text) {
  return MayNameVariables(text) && NamesEmptyVariable(text, CurrentPathVariables());
}
