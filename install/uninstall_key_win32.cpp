// install/uninstall_key_win32.cpp: opening a product's uninstall key and looking a product up.
#include "install/uninstall_key.h"

#include "core/path_text.h"

const char kUninstallKeyPath[] = "Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kCreatedInstallDirValue[] = "XaruCreatedInstallDir";

int32_t OpenUninstallKey(RegistryKey& key, const char* name, uint32_t flags) {
  // A blank name would name the list of all products itself.
  String product(name);
  if (product.IsBlank()) return RegistryKey::kOpenFailed;
  return key.OpenSoftware(JoinPath(String(kUninstallKeyPath), product).Text(), false, flags);
}

bool FindInstalledProduct(const char* name, String* location) {
  RegistryKey key;
  if (OpenUninstallKey(key, name, RegistryKey::kOpenOnly) == RegistryKey::kOpenFailed) return false;
  bool installed = key.ValueExists("UninstallString") || key.ValueExists("QuietUninstallString");
  if (location && installed) {
    key.ReadText("InstallLocation", *location);
  } else if (location) {
    location->Clear();
  }
  return installed;
}
