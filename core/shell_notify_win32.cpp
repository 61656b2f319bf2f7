// core/shell_notify_win32.cpp: the two shell change notifications through SHChangeNotify.
#include "core/shell_notify.h"

#include "core/shell_library_win32.h"

// Sends change notifications through the shell entry points, which are fetched anew at each call.
bool NotifyAssociationsChanged() {
  const ShellFunctions* shell = ShellEntryPoints();
  if (!shell) return false;
  shell->SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  return true;
}

bool NotifyFolderChanged(const String& path) {
  if (path.IsEmpty()) return false;
  const ShellFunctions* shell = ShellEntryPoints();
  if (!shell) return false;
  // SHCNF_PATHA marks the item as an ANSI path. SHChangeNotify returns nothing, so true means only
  // that it was called.
  shell->SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA, path.Text(), nullptr);
  return true;
}
