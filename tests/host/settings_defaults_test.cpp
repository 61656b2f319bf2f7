// tests/host/settings_defaults_test.cpp: the defaults of SharedPath, ProductStartMenu, UninstallKey
// and the placement of DefaultInstallDir.
#include "archive/settings_defaults.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

const String kCommon = "C:\\Program Files\\Common Files";

// The path given comes first, then the publisher, then the product. A publisher of blanks counts
// as none. A relative path goes under the common directory, while one with a drive is kept as it
// is.
TEST(SettingsDefaults, SharedPathFallsBackToPublisherThenProduct) {
  EXPECT_EQ(Bytes(DefaultSharedPath("", "Acme", "Editor", true, kCommon)),
            "C:\\Program Files\\Common Files\\Acme");
  EXPECT_EQ(Bytes(DefaultSharedPath("", "  ", "Editor", true, kCommon)),
            "C:\\Program Files\\Common Files\\Editor");
  EXPECT_EQ(Bytes(DefaultSharedPath("Shared\\Acme", "Acme", "Editor", true, kCommon)),
            "C:\\Program Files\\Common Files\\Shared\\Acme");
  EXPECT_EQ(Bytes(DefaultSharedPath("D:\\Shared", "Acme", "Editor", true, kCommon)), "D:\\Shared");
}

// Without the registration the result is empty even when a path was given, so this condition
// outranks all the fallbacks.
TEST(SettingsDefaults, SharedPathIsEmptyWithoutUninstallRegistration) {
  EXPECT_TRUE(DefaultSharedPath("Shared", "Acme", "Editor", false, kCommon).IsEmpty());
  EXPECT_TRUE(DefaultSharedPath("", "Acme", "Editor", false, kCommon).IsEmpty());
}

// The menu joins publisher and product with a backslash and drops the separator when there is no
// publisher. For the key a single blank counts as not given.
TEST(SettingsDefaults, StartMenuAndUninstallKey) {
  EXPECT_EQ(Bytes(DefaultStartMenu("", "Acme", "Editor")), "Acme\\Editor");
  EXPECT_EQ(Bytes(DefaultStartMenu("", "", "Editor")), "Editor");
  EXPECT_EQ(Bytes(DefaultStartMenu("Tools", "Acme", "Editor")), "Tools");
  EXPECT_EQ(Bytes(DefaultUninstallKey(" ", "Editor")), "Editor");
  EXPECT_EQ(Bytes(DefaultUninstallKey("AcmeEditor", "Editor")), "AcmeEditor");
}

TEST(SettingsDefaults, InstallDirGoesUnderProgramFilesUnlessMasterOrAbsolute) {
  struct Case {
    const char* dir;
    const char* programFiles;
    bool sixtyFourBit;
    const char* placed;
  };
  // In the third row the 64-bit flag drops the " (x86)" ending from the directory before the
  // product is appended. A path with a drive and the master marker, in either case of letters,
  // stay untouched whatever the other two arguments are.
  const Case kCases[] = {
      {"Acme Editor", "C:\\Program Files", false, "C:\\Program Files\\Acme Editor"},
      {"Acme\\Editor", "C:\\Program Files (x86)", false, "C:\\Program Files (x86)\\Acme\\Editor"},
      {"Acme Editor", "C:\\Program Files (x86)", true, "C:\\Program Files\\Acme Editor"},
      {"D:\\Apps\\Acme", "C:\\Program Files", false, "D:\\Apps\\Acme"},
      {"<MASTER>", "C:\\Program Files", false, "<MASTER>"},
      {"<master>", "C:\\Program Files", true, "<master>"},
  };
  for (const Case& c : kCases) {
    // PlaceInstallDir changes its argument in place, so each case works on a String of its own.
    String dir = c.dir;
    PlaceInstallDir(dir, c.programFiles, c.sixtyFourBit);
    EXPECT_EQ(Bytes(dir), c.placed) << c.dir << " under " << c.programFiles;
  }
}

}  // namespace
