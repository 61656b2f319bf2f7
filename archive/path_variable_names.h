// archive/path_variable_names.h: the 32 %Name% directory variables that archive texts naming a path
// may hold, in the order the installer replaces them (their values: install/path_variables.h).
#ifndef ARCHIVE_PATH_VARIABLE_NAMES_H
#define ARCHIVE_PATH_VARIABLE_NAMES_H

// The variables, in the order in which they are replaced.
enum PathVariable {
  kBootDriveVariable,          // "%BootDrive%": the boot drive's letter and ':'
  kCommonDirVariable,          // "%CommonDir%": the common files folder
  kInstallDirVariable,
  kInstallDriveVariable,       // the installation drive's letter and ':', or empty
  kUninstallDirVariable,
  kProgramsDirVariable,        // the program files folder (not the start menu's)
  kSharedDirVariable,
  kSystemDirVariable,
  kInstallerDirVariable,
  kInstallerDriveVariable,     // the installer's drive letter alone, or empty
  kInstallerFilenameVariable,
  kInstallerFilepathVariable,
  kDeviceDirVariable,
  kMediaDirVariable,
  kFavoritesDirVariable,
  kFavoritesAllDirVariable,
  kFontDirVariable,
  kDesktopDirVariable,
  kDesktopAllDirVariable,
  kDocumentDirVariable,
  kDocumentAllDirVariable,
  kStartMenuDirVariable,
  kStartMenuAllDirVariable,
  kSMProgramsDirVariable,
  kSMProgramsAllDirVariable,
  kStartupDirVariable,
  kStartupAllDirVariable,
  kInetpubVariable,
  kAppDataDirVariable,
  kAppDataAllDirVariable,
  kTempVariable,
  kWinDirVariable,
  kPathVariableCount
};

// "%BootDrive%" ... "%WinDir%", indexed by PathVariable.
extern const char* const kPathVariableNames[kPathVariableCount];

#endif
