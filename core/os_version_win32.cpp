// core/os_version_win32.cpp: the running system's version, from GetVersionExA.
#include "core/os_version.h"

#include <windows.h>

// Queries the system anew on each call and passes the answer to the plain decision functions. When
// the query fails, the default OsVersion with platform -1 comes back, so both family tests are
// false and the bit is kOsOther.
OsVersion CurrentOsVersion() {
  OsVersion version;
  OSVERSIONINFOA info;
  ZeroMemory(&info, sizeof(info));
  // GetVersionExA needs the structure's size filled in before the call.
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExA(&info)) return version;
  version.platform = static_cast<int32_t>(info.dwPlatformId);
  version.major = static_cast<int32_t>(info.dwMajorVersion);
  version.minor = static_cast<int32_t>(info.dwMinorVersion);
  version.servicePack.AssignUpTo(info.szCSDVersion, sizeof(info.szCSDVersion));
  return version;
}

uint32_t OsVersionBit() { return OsVersionBitOf(CurrentOsVersion()); }

bool IsWin95Or98() { return IsWin95Or98Version(CurrentOsVersion()); }

bool IsNtFamily() { return CurrentOsVersion().platform == kPlatformWindowsNt; }

String OsDisplayName(bool bare) { return OsDisplayNameOf(CurrentOsVersion(), bare); }
