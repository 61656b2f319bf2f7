// install/shortcuts.h: the product's shortcuts: desktop, desktop folder, start menu, startup, uninstaller.
#ifndef INSTALL_SHORTCUTS_H
#define INSTALL_SHORTCUTS_H

// Adds the uninstaller (UninstallerPath with UninstallerArguments) to the shortcut records.
void AddUninstallerShortcutRecord();
// Makes every shortcut record, the desktop folder and the uninstaller shortcuts; sets
// Installation.DesktopChanged when anything goes on the desktop. Failures go to ErrorReport.
void MakeShortcuts();

#endif
