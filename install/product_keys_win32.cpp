// install/product_keys_win32.cpp: the product's own registry key, ProductRegistry, for the machine
// and the user.
#include "install/product_keys.h"

#include "archive/install_settings.h"
#include "core/registry_key.h"
#include "install/install_log.h"

namespace {

bool CreateSoftwareKey(const String& path, bool perUser) {
  RegistryKey key;
  return key.OpenSoftware(path.Text(), perUser, 0) != RegistryKey::kOpenFailed;
}

}  // namespace

void CreateProductKeys() {
  const String& path = Settings.ProductRegistry;
  if (path.IsEmpty()) return;
  bool machine = CreateSoftwareKey(path, false);
  bool user = CreateSoftwareKey(path, true);
  if (!machine || !user) {
    ErrorReport.AppendFormat("Error creating registry keys:\r\n%s\r\n\r\n", path.Text());
  }
}
