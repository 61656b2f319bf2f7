// install/shortcuts.h: the product's shortcuts: desktop, desktop folder, start menu, startup,
// uninstaller (Win32 only; the text rules are install/shortcut_rules.h).
#ifndef INSTALL_SHORTCUTS_H
#define INSTALL_SHORTCUTS_H

#include "archive/settings_records.h"
#include "core/string.h"
#include "core/vector.h"

// The uninstaller's desktop record, after the settings' and the file entries' records.
extern Vector<ShortcutRecord> UninstallerShortcutRecords;

// The desktop the shortcuts go to: the all users' one in all-users mode, else the user's.
String ShortcutDesktop();

// Adds the uninstaller (UninstallerPath with UninstallerArguments, named by message 33) to the
// shortcut records as a desktop shortcut.
void AddUninstallerShortcutRecord();
// Makes every shortcut record, the desktop folder and the uninstaller shortcuts; sets
// Installation.DesktopChanged when a record goes on the desktop. Made links are logged with
// ProductFlags bit 20 and recorded for removal unless permanent; failures go to ErrorReport.
void MakeShortcuts();

#endif
