// install/uninstall_registration.h: the product's registration for removal: uninstaller, uninstall key, Uninstall.DAT.
#ifndef INSTALL_UNINSTALL_REGISTRATION_H
#define INSTALL_UNINSTALL_REGISTRATION_H

// Writes the uninstaller program (UninstallerPath) and the uninstall key; failures go to ErrorReport.
void RegisterUninstall();
// Writes Uninstall.DAT into UninstallDir; false when it could not be written.
bool WriteUninstallData();

#endif
