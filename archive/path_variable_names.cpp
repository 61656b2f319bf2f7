// archive/path_variable_names.cpp: the variables' names.
#include "archive/path_variable_names.h"

// Maps a PathVariable to its text by position, so a name added, removed or moved here needs the
// same change in the enum: kSystemDirVariable is 7 and selects the eighth entry. With too few
// names the array would still compile, with null pointers at its end.
const char* const kPathVariableNames[kPathVariableCount] = {
    "%BootDrive%",        "%CommonDir%",        "%InstallDir%",       "%InstallDrive%",
    "%UninstallDir%",     "%ProgramsDir%",      "%SharedDir%",        "%SystemDir%",
    "%InstallerDir%",     "%InstallerDrive%",   "%InstallerFilename%", "%InstallerFilepath%",
    "%DeviceDir%",        "%MediaDir%",         "%FavoritesDir%",     "%FavoritesAllDir%",
    "%FontDir%",          "%DesktopDir%",       "%DesktopAllDir%",    "%DocumentDir%",
    "%DocumentAllDir%",   "%StartMenuDir%",     "%StartMenuAllDir%",  "%SMProgramsDir%",
    "%SMProgramsAllDir%", "%StartupDir%",       "%StartupAllDir%",    "%Inetpub%",
    "%AppDataDir%",       "%AppDataAllDir%",    "%Temp%",             "%WinDir%",
};
