// tests/win32/font_registry_test.cpp: font values below the system's fonts key.
#include "core/font_registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/os_version.h"
#include "tests/win32/registry_test_key.h"

namespace {

// Checks which key holds the font values on each system family, then adds a value there, reads it
// back raw and removes it.
TEST(FontRegistryTest, KeyFollowsTheSystemFamily) {
  EXPECT_STREQ(FontsKeyPath(), IsNtFamily() ? "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
                                            : "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts");
}

TEST(FontRegistryTest, AddThenRemove) {
  // The process id keeps test programs running at the same time from using the same value name.
  const std::string face = "Xaru Test Sans " + std::to_string(GetCurrentProcessId()) + " (TrueType)";
  SavedValue restore(HKEY_LOCAL_MACHINE, FontsKeyPath(), face.c_str());
  ASSERT_TRUE(AddFontValue(face.c_str(), "xarutest.ttf"));
  RawValue stored = GetRawValue(HKEY_LOCAL_MACHINE, FontsKeyPath(), face.c_str());
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
  // c_str() ends the comparison at the terminator stored with the text.
  EXPECT_EQ(std::string(stored.data.c_str()), "xarutest.ttf");
  EXPECT_TRUE(RemoveFontValue(face.c_str()));
  EXPECT_FALSE(GetRawValue(HKEY_LOCAL_MACHINE, FontsKeyPath(), face.c_str()).present);
  // Removing a value that is already gone reports failure.
  EXPECT_FALSE(RemoveFontValue(face.c_str()));
}

}  // namespace
