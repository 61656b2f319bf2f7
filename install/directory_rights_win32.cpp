// install/directory_rights_win32.cpp: rights of the Users group on the product's directories.
#include "install/directory_rights.h"

#include "archive/install_settings.h"
#include "core/path_access.h"
#include "core/system_error.h"
#include "install/install_log.h"
#include "install/journal_writer.h"

void GrantDirectoryRights(const String& directory) {
  if (!Settings.ProductFlags.Has(kFlagGrantUsersRights)) return;
  // The directory is an argument, never a format: a path may hold percent signs.
  InstallLogText.AppendFormat("Granting rights to directory \"%s\"...", directory.Text());
  JournalAccess(directory);
  uint32_t code = GrantPathAccess(directory, "Users", kTrusteeIsName, kGenericAll, kGrantAccess,
                                  kSubContainersAndObjectsInherit);
  if (code == 0) {
    InstallLogText.Append("OK\r\n");
    return;
  }
  InstallLogText.AppendFormat("FAIL code %d: %s\r\n", static_cast<int>(code), SystemErrorText(code).Text());
}
