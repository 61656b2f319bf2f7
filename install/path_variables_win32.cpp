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

String LetterOrEmpty(char letter) { return letter ? String(letter) : String(); }

}  // namespace

PathVariableValues GatherPathVariables(const String& uninstallDir, const String& sharedDir) {
  PathVariableValues values;
  String* value = values.value;
  value[kBootDriveVariable] = String(GetBootDrive()) + ":";
  value[kCommonDirVariable] = GetCommonFilesFolder();
  value[kInstallDirVariable] = Process.InstallDir;
  value[kInstallDriveVariable] = DriveWithColon(Process.InstallDir);
  value[kUninstallDirVariable] = uninstallDir;
  value[kProgramsDirVariable] = GetProgramFilesFolder();
  value[kSharedDirVariable] = sharedDir;
  value[kSystemDirVariable] = GetSystemFolder();
  value[kInstallerDirVariable] = OwnDirectory();
  value[kInstallerDriveVariable] = LetterOrEmpty(OwnDriveLetter());
  value[kInstallerFilenameVariable] = OwnName();
  value[kInstallerFilepathVariable] = OwnPath();
  value[kDeviceDirVariable] = GetInfFolder();
  value[kMediaDirVariable] = GetMediaFolder();
  value[kFavoritesDirVariable] = GetFavoritesFolder();
  value[kFavoritesAllDirVariable] = GetCommonFavoritesFolder();
  value[kFontDirVariable] = GetFontsFolder();
  value[kDesktopDirVariable] = GetDesktopFolder();
  value[kDesktopAllDirVariable] = GetCommonDesktopFolder();
  value[kDocumentDirVariable] = GetDocumentsFolder();
  value[kDocumentAllDirVariable] = GetCommonDocumentsFolder();
  value[kStartMenuDirVariable] = GetStartMenuFolder();
  value[kStartMenuAllDirVariable] = GetCommonStartMenuFolder();
  value[kSMProgramsDirVariable] = GetProgramsFolder();
  value[kSMProgramsAllDirVariable] = GetCommonProgramsFolder();
  value[kStartupDirVariable] = GetStartupFolder();
  value[kStartupAllDirVariable] = GetCommonStartupFolder();
  value[kInetpubVariable] = GetWebServerFolder();
  value[kAppDataDirVariable] = GetAppDataFolder();
  value[kAppDataAllDirVariable] = GetCommonAppDataFolder();
  value[kTempVariable] = Process.TempDir;
  value[kWinDirVariable] = Process.WindowsDir;
  return values;
}

PathVariableValues CurrentPathVariables() {
  return GatherPathVariables(JoinPath(Process.InstallDir, Settings.UninstallSubdir),
                             Settings.SharedPath);
}

void ExpandPathVariables(String& text) {
  ReplacePathVariables(text, CurrentPathVariables());
  ExpandEnvironmentText(text, kEnvironmentExpansionBuffer);
}

bool NamesEmptyPathVariable(const String& text) {
  return NamesEmptyVariable(text, CurrentPathVariables());
}
