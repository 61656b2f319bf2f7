// install/shortcuts.cpp: the product's shortcuts: desktop, desktop folder, start menu, startup, uninstaller.
#include "install/shortcuts.h"

// No record yet: the shortcut list comes with the shortcut work.
void AddUninstallerShortcutRecord() {}

// No shortcuts yet: they come with the shortcut work.
void MakeShortcuts() {}
