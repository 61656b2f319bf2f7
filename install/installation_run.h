// install/installation_run.h: the installation run, from the Pre-Installation Batch to the restart
// or the program named with /r, and the values it keeps for the rest of the process.
//
// The run starts once the install sequence has settled InstallDir; every change to the target
// system happens here, in a fixed order, and the process ends at its end.
#ifndef INSTALL_INSTALLATION_RUN_H
#define INSTALL_INSTALLATION_RUN_H

#include "core/string.h"

struct InstallationState {
  bool Reinstall = false;        // set by the install sequence: installing over a previous installation
  String UninstallDir;           // InstallDir joined with UninstallSubdir
  String UninstallerPath;        // UninstallDir joined with UninstallerName (only with bit 2)
  String UninstallerArguments;   // /u:"<UninstallKey>"
  bool RestartWanted = false;    // decided at the end
  bool DesktopChanged = false;   // set by the shortcut step when it places anything on the desktop
  bool InstallDirCreated = false;  // InstallDir did not exist when the directory was accepted
};

extern InstallationState Installation;

// The name under which the product's run journal is found (install/rollback.h): the uninstall key
// with ProductFlags bit 2, else the product's name.
const String& ProductJournalKey();
// The background picture's file in UninstallDir, which the uninstaller shows too.
extern const char kBackgroundFileName[];  // "Installer Background.BMP"

// Runs every step of the installation, reports the outcome, restarts the system or starts the /r
// program, and ends the process.
[[noreturn]] void RunInstallation();

#endif
