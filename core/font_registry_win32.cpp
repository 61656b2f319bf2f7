// core/font_registry_win32.cpp: font values below HKEY_LOCAL_MACHINE's fonts key.
#include "core/font_registry.h"

#include <windows.h>

#include "core/os_version.h"
#include "core/registry_key.h"

// Adds and deletes font values under HKEY_LOCAL_MACHINE. Both operations open the key that
// FontsKeyPath picks for the running Windows family, and return false before touching a value when
// that open fails.
const char* FontsKeyPath() {
  return IsNtFamily() ? "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
                      : "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
}

bool AddFontValue(const char* face, const char* file) {
  RegistryKey key;
  // Any open result other than kOpenFailed goes on to the write.
  if (key.Open(HKEY_LOCAL_MACHINE, FontsKeyPath(), 0) == RegistryKey::kOpenFailed) return false;
  return key.WriteTextValue(face, file, 0);
}

bool RemoveFontValue(const char* face) {
  RegistryKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, FontsKeyPath(), 0) == RegistryKey::kOpenFailed) return false;
  int32_t result = key.DeleteValue(face);
  return result == RegistryKey::kDeleted || result == RegistryKey::kNoKey;
}
