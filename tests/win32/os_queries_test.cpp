// tests/win32/os_queries_test.cpp: the running Windows as wine pretends it to be, 32-on-64
// detection, the administrator test, privileges, directory access and the shell notifications.
//
// XARU_EXPECT_WINDOWS (a winecfg version name such as "win98" or "vista") makes the version test
// check the bit and the names that version must give; XARU_EXPECT_WOW64=1 says the prefix is 64-bit.
#include "core/admin_check.h"
#include "core/os_version.h"
#include "core/path_access.h"
#include "core/privileges.h"
#include "core/shell_notify.h"
#include "core/wow64.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "tests/win32/scratch_folder.h"

namespace {

// One row ties a winecfg version name to the answers the version queries must give under it.
struct ExpectedWindows {
  const char* winecfgName;
  uint32_t bit;
  const char* bareName;
  bool ntFamily;
  bool win95Or98;
};

// Some rows are not one to one: win7 shares the bit and name of Vista, win10 falls to kOsOther
// with a name built from its version number, and winme is outside the NT family yet does not count
// as 95 or 98.
const ExpectedWindows kExpectedWindows[] = {
    {"win95", kOsWindows95, "Windows 95", false, true},
    {"win98", kOsWindows98, "Windows 98", false, true},
    {"winme", kOsWindowsMe, "Windows ME", false, false},
    {"nt40", kOsWindowsNt4, "Windows NT 4.0", true, false},
    {"win2k", kOsWindows2000, "Windows 2000", true, false},
    {"winxp", kOsWindowsXp, "Windows XP", true, false},
    {"win2003", kOsWindows2003, "Windows 2003", true, false},
    {"vista", kOsWindowsVista, "Windows Vista", true, false},
    {"win7", kOsWindowsVista, "Windows Vista", true, false},
    {"win10", kOsOther, "Windows NT 10.0", true, false},
};

TEST(OsQueriesTest, VersionWinePretends) {
  const char* wanted = getenv("XARU_EXPECT_WINDOWS");
  if (!wanted) GTEST_SKIP() << "XARU_EXPECT_WINDOWS is not set";
  const ExpectedWindows* expected = nullptr;
  // A name that is not in the table leaves `expected` null, so a misspelt setting fails at the
  // assertion below instead of checking nothing.
  for (const ExpectedWindows& windows : kExpectedWindows) {
    if (strcmp(windows.winecfgName, wanted) == 0) expected = &windows;
  }
  ASSERT_NE(expected, nullptr) << "no expectations for " << wanted;
  EXPECT_EQ(OsVersionBit(), expected->bit);
  EXPECT_EQ(Str(OsDisplayName(true)), expected->bareName);
  EXPECT_EQ(IsNtFamily(), expected->ntFamily);
  EXPECT_EQ(IsWin95Or98(), expected->win95Or98);
  printf("%s: %s\n", wanted, OsDisplayName(false).Text());
}

TEST(OsQueriesTest, FullNameAddsTheServicePack) {
  OSVERSIONINFOA info = {};
  // GetVersionExA fails unless the structure's size is filled in first.
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExA(&info));
  std::string bare = Str(OsDisplayName(true));
  std::string full = Str(OsDisplayName(false));
  // The expected name is rebuilt from the system's own service pack text with spaces trimmed at
  // both ends. "Service Pack 3" after "Windows XP" gives "Windows XP Service Pack 3"; an empty
  // text must add nothing, not even a space.
  std::string servicePack = info.szCSDVersion;
  while (!servicePack.empty() && servicePack.back() == ' ') servicePack.pop_back();
  while (!servicePack.empty() && servicePack.front() == ' ') servicePack.erase(0, 1);
  EXPECT_EQ(full, servicePack.empty() ? bare : bare + " " + servicePack);
  EXPECT_EQ(bare.compare(0, 8, "Windows "), 0) << bare;
}

TEST(OsQueriesTest, Wow64AndRedirection) {
  const char* wow64 = getenv("XARU_EXPECT_WOW64");
  // An unset variable means the same as any value but "1": no WOW64 is expected.
  bool expected = wow64 && strcmp(wow64, "1") == 0;
  EXPECT_EQ(IsWow64(), expected);
  EXPECT_EQ(IsWow64(GetCurrentProcess()), expected);
  void* previous = nullptr;
  // File system redirection can be switched off only under WOW64, so success here must match the
  // detection. It is put back at once, because the switch holds for the whole thread and would
  // change which system directory later file calls reach.
  bool disabled = DisableFsRedirection(previous);
  EXPECT_EQ(disabled, expected);
  if (disabled) EXPECT_TRUE(RevertFsRedirection(previous));
}

// Whether the process token has `name` enabled.
bool PrivilegeEnabled(const char* name) {
  LUID luid;
  // A name the system does not know counts as not enabled, as does a token that cannot be opened.
  if (!LookupPrivilegeValueA(nullptr, name, &luid)) return false;
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  DWORD size = 0;
  // This call is meant to fail: with no buffer it only reports the size needed, which the second
  // call then uses.
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  bool enabled = false;
  if (GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
    const TOKEN_PRIVILEGES* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
    for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
      const LUID_AND_ATTRIBUTES& entry = privileges->Privileges[i];
      // A LUID is a structure without a comparison operator, so both halves are compared.
      if (entry.Luid.LowPart == luid.LowPart && entry.Luid.HighPart == luid.HighPart) {
        // A privilege can be held by the token and still be off; only the attribute bit tells the
        // two apart.
        enabled = (entry.Attributes & SE_PRIVILEGE_ENABLED) != 0;
      }
    }
  }
  CloseHandle(token);
  return enabled;
}

// The state is read back from the token after each change, so a call that reports success without
// changing anything would be caught. A name that does not exist must give false.
TEST(OsQueriesTest, PrivilegeOnAndAllOff) {
  ASSERT_TRUE(SetProcessPrivilege("SeShutdownPrivilege", true));
  EXPECT_TRUE(PrivilegeEnabled("SeShutdownPrivilege"));
  ASSERT_TRUE(SetProcessPrivilege("SeShutdownPrivilege", false));
  EXPECT_FALSE(PrivilegeEnabled("SeShutdownPrivilege"));
  EXPECT_FALSE(SetProcessPrivilege("SeNoSuchPrivilege", true));
}

TEST(OsQueriesTest, AdministratorTestAnswersAndReleasesEverything) {
  // wine's user belongs to the Administrators group, so the test is made and the default unused.
  EXPECT_TRUE(IsUserAdministrator(false));
  EXPECT_TRUE(IsUserAdministrator(true));
  DWORD before = 0;
  DWORD after = 0;
  ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &before));
  // A single handle lost per call would show up as 200 extra, and the comparison below allows no
  // difference at all.
  for (int i = 0; i < 200; ++i) IsUserAdministrator(false);
  ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &after));
  EXPECT_EQ(after, before);
}

TEST(OsQueriesTest, AdministratorTestWithoutATokenGivesTheDefault) {
  // A thread token of identification level cannot be raised to impersonation: the test cannot
  // be made and the default decides.
  HANDLE process;
  // TOKEN_DUPLICATE is the right that DuplicateTokenEx needs on its source handle.
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process));
  HANDLE restricted;
  ASSERT_TRUE(DuplicateTokenEx(process, TOKEN_ALL_ACCESS, nullptr, SecurityIdentification,
                               TokenImpersonation, &restricted));
  // A null thread pointer means the calling thread, which carries the weak token from here until
  // RevertToSelf.
  ASSERT_TRUE(SetThreadToken(nullptr, restricted));
  // The answers are stored and checked only after RevertToSelf, so the thread token and both
  // handles are gone before any expectation is evaluated.
  bool withTrue = IsUserAdministrator(true);
  bool withFalse = IsUserAdministrator(false);
  RevertToSelf();
  CloseHandle(restricted);
  CloseHandle(process);
  EXPECT_TRUE(withTrue);
  EXPECT_FALSE(withFalse);
}

TEST(OsQueriesTest, GrantPathAccess) {
  ScratchFolder scratch;
  // The function returns a Win32 error code, with 0 for success. A missing folder gives
  // ERROR_PATH_NOT_FOUND and must not be created on the way.
  EXPECT_EQ(GrantPathAccess(scratch.JoinString("missing"), "Users", kTrusteeIsName, kGenericAll,
                            kGrantAccess, kSubContainersAndObjectsInherit),
            static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(PathPresent(scratch.Join("missing")));
  // An empty path is told apart from a missing one by its own code.
  EXPECT_EQ(GrantPathAccess(String(), "Users", kTrusteeIsName, kGenericAll, kGrantAccess, 3),
            static_cast<uint32_t>(ERROR_INVALID_PARAMETER));
  String folder(scratch.Path().c_str());
  EXPECT_EQ(GrantPathAccess(folder, "Users", kTrusteeIsName, kGenericAll, kGrantAccess,
                            kSubContainersAndObjectsInherit),
            0u);
  // For an unknown group the test asks only for some failure, not for a particular code.
  EXPECT_NE(GrantPathAccess(folder, "No Such Group Anywhere", kTrusteeIsName, kGenericAll,
                            kGrantAccess, kSubContainersAndObjectsInherit),
            0u);
}

// What the undo of a grant relies on: the list read before it goes back, and bytes that are no
// descriptor are refused. (Wine keeps no list it is given on this file system: the grant and the
// restore only show as calls that succeed.)
TEST(OsQueriesTest, AccessListReadAndPutBack) {
  ScratchFolder scratch;
  String folder(scratch.Path().c_str());
  String before;
  ASSERT_TRUE(ReadPathAccess(folder, before));
  EXPECT_GT(before.Length(), 0);
  String missing;
  EXPECT_FALSE(ReadPathAccess(scratch.JoinString("missing"), missing));
  ASSERT_EQ(GrantPathAccess(folder, "Users", kTrusteeIsName, kGenericAll, kGrantAccess,
                            kSubContainersAndObjectsInherit),
            0u);
  EXPECT_EQ(RestorePathAccess(folder, before), 0u);
  String after;
  ASSERT_TRUE(ReadPathAccess(folder, after));
  EXPECT_TRUE(after.Equals(before));
  for (const char* bad : {"", "\x01", "not a security descriptor at all"}) {
    EXPECT_EQ(RestorePathAccess(folder, String(bad)),
              static_cast<uint32_t>(ERROR_INVALID_PARAMETER))
        << bad;
  }
}

TEST(OsQueriesTest, ShellNotifications) {
  ScratchFolder scratch;
  EXPECT_TRUE(NotifyAssociationsChanged());
  EXPECT_TRUE(NotifyFolderChanged(String(scratch.Path().c_str())));
  // An empty path is refused rather than reported as a change of some default folder.
  EXPECT_FALSE(NotifyFolderChanged(String()));
}

}  // namespace
