// install/directory_loop.h: settling the installation directory, the install sequence's last step.
#ifndef INSTALL_DIRECTORY_LOOP_H
#define INSTALL_DIRECTORY_LOOP_H

// Puts the archive's proposed directory into Process.InstallDir unless /d gave one. Outside
// automatic mode, with the directory-dialog bit, the dialog is shown until a directory passes every
// check (cancelling it ends the program); otherwise the directory is created with its parents, and
// one that is not a valid absolute path or cannot be created ends the program with its message box.
void SettleInstallDirectory();

#endif
