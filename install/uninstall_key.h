// install/uninstall_key.h: the Windows uninstall key of a product, and whether a product is
// registered there. The installer writes the key, the uninstaller reads it.
#ifndef INSTALL_UNINSTALL_KEY_H
#define INSTALL_UNINSTALL_KEY_H

#include <stdint.h>

#include "core/registry_key.h"
#include "core/string.h"

// The machine-wide key, below the software key, that lists the products Windows can remove.
extern const char kUninstallKeyPath[];

// A value of ours in the uninstall key (other builders never write it): REG_DWORD 1 when the first
// installation created InstallDir, 0 when the folder existed. A repeated installation keeps the
// first one's value; the uninstaller removes the whole folder only when it was created.
extern const char kCreatedInstallDirValue[];  // "XaruCreatedInstallDir"

// Opens kUninstallKeyPath joined with `name` on `key`, below the machine-wide software key; with
// RegistryKey::kOpenOnly a missing key is not created. Returns what RegistryKey::OpenSoftware
// returns (RegistryKey::kOpenFailed when the key cannot be opened, and for a blank name).
int32_t OpenUninstallKey(RegistryKey& key, const char* name, uint32_t flags);

// True when a product is registered under the uninstall key `name`: the key exists and holds an
// "UninstallString" or a "QuietUninstallString". When `location` is given it receives the key's
// "InstallLocation" for a registered product and is emptied for a key without an uninstall command;
// it is left as it was when the key does not exist.
bool FindInstalledProduct(const char* name, String* location);

#endif
