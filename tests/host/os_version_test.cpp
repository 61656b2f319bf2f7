// tests/host/os_version_test.cpp: the exclusion-mask bit and the display name of each Windows.
#include "core/os_version.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

// One table row: the version fields fed in, then the mask bit and the two names expected back.
// Major and minor alone do not decide a release: 4.0 is Windows 95 under platform 1 and Windows NT
// 4.0 under platform 2.
struct VersionCase {
  int32_t platform;
  int32_t major;
  int32_t minor;
  const char* servicePack;
  uint32_t bit;
  const char* bareName;
  const char* fullName;
};

// Service pack texts carry stray blanks on purpose: " B" and "A " must each be joined with one
// space, and " " must add nothing. Versions without a name of their own, such as 1/5.0 and 2/10.0,
// get kOsOther and a name built from the numbers, while 6.1 shares the Vista bit and name.
const VersionCase kVersions[] = {
    {0, 3, 11, "", kOsWin32s, "Windows 3.11", "Windows 3.11"},
    {1, 4, 0, " B", kOsWindows95, "Windows 95", "Windows 95 B"},
    {1, 4, 10, "A ", kOsWindows98, "Windows 98", "Windows 98 A"},
    {1, 4, 90, " ", kOsWindowsMe, "Windows ME", "Windows ME"},
    {1, 5, 0, "", kOsOther, "Windows 9x 5.0", "Windows 9x 5.0"},
    {2, 3, 51, "", kOsWindowsNt3, "Windows NT 3.51", "Windows NT 3.51"},
    {2, 4, 0, "Service Pack 6", kOsWindowsNt4, "Windows NT 4.0", "Windows NT 4.0 Service Pack 6"},
    {2, 5, 0, "Service Pack 4", kOsWindows2000, "Windows 2000", "Windows 2000 Service Pack 4"},
    {2, 5, 1, "Service Pack 2", kOsWindowsXp, "Windows XP", "Windows XP Service Pack 2"},
    {2, 5, 2, "", kOsWindows2003, "Windows 2003", "Windows 2003"},
    {2, 5, 3, "", kOsOther, "Windows NT 5.3", "Windows NT 5.3"},
    {2, 6, 0, "Service Pack 1", kOsWindowsVista, "Windows Vista", "Windows Vista Service Pack 1"},
    {2, 6, 1, "", kOsWindowsVista, "Windows Vista", "Windows Vista"},
    {2, 10, 0, "", kOsOther, "Windows NT 10.0", "Windows NT 10.0"},
    {3, 1, 0, "x", kOsOther, "Windows", "Windows  x"},   // nothing named: "Windows " and " x"
    {-1, 0, 0, "", kOsOther, "Windows", "Windows"},
};

TEST(OsVersionTest, BitAndNameOfEachVersion) {
  for (const VersionCase& c : kVersions) {
    OsVersion version;
    version.platform = c.platform;
    version.major = c.major;
    version.minor = c.minor;
    version.servicePack = c.servicePack;
    SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor);
    EXPECT_EQ(OsVersionBitOf(version), c.bit);
    // The flag set to true leaves the service pack out; false appends it.
    EXPECT_EQ(Bytes(OsDisplayNameOf(version, true)), c.bareName);
    EXPECT_EQ(Bytes(OsDisplayNameOf(version, false)), c.fullName);
  }
}

TEST(OsVersionTest, Win95Or98IsOnlyTheFirstTwoReleases) {
  OsVersion version;
  version.platform = kPlatformWindows9x;
  version.major = 4;
  // Minor 3 lies between the two accepted values, so a range test from 0 to 10 would fail here.
  const int32_t minors[] = {0, 10, 3, 90};
  const bool expected[] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    version.minor = minors[i];
    EXPECT_EQ(IsWin95Or98Version(version), expected[i]) << minors[i];
  }
  // Major 4 is still set, so this is 4.0 again and just the platform tells it from Windows 95.
  version.platform = kPlatformWindowsNt;
  version.minor = 0;
  EXPECT_FALSE(IsWin95Or98Version(version));
}

}  // namespace
