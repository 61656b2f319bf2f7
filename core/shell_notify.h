// core/shell_notify.h: telling the shell that file associations or a folder's contents changed.
#ifndef CORE_SHELL_NOTIFY_H
#define CORE_SHELL_NOTIFY_H

#include "core/string.h"

// SHCNE_ASSOCCHANGED; false when the shell functions are unavailable.
bool NotifyAssociationsChanged();
// SHCNE_UPDATEDIR for `path`; false for an empty path or when the shell functions are unavailable.
bool NotifyFolderChanged(const String& path);

#endif
