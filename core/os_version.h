// core/os_version.h: which Windows is running: its exclusion-mask bit, its family and its name.
//
// The decisions are plain functions of the version numbers (core/os_version.cpp); the queries of
// the running system (core/os_version_win32.cpp) feed them GetVersionExA's answer. A failed
// version query counts as an unknown platform.
#ifndef CORE_OS_VERSION_H
#define CORE_OS_VERSION_H

#include <stdint.h>

#include "core/string.h"

// The platform numbers of the version query.
const int32_t kPlatformWin32s = 0;
const int32_t kPlatformWindows9x = 1;
const int32_t kPlatformWindowsNt = 2;

struct OsVersion {
  int32_t platform = -1;   // -1: unknown
  int32_t major = 0;
  int32_t minor = 0;
  String servicePack;      // the service-pack text, such as "Service Pack 2" (may be empty)
};

// The bits of the exclusion masks.
const uint32_t kOsOther = 1;
const uint32_t kOsWin32s = 2;
const uint32_t kOsWindows95 = 4;
const uint32_t kOsWindows98 = 8;
const uint32_t kOsWindowsMe = 16;
const uint32_t kOsWindowsNt3 = 32;
const uint32_t kOsWindowsNt4 = 64;
const uint32_t kOsWindows2000 = 128;
const uint32_t kOsWindowsXp = 256;
const uint32_t kOsWindows2003 = 512;
const uint32_t kOsWindowsVista = 1024;

// The one bit that stands for `version` (kOsOther for anything the masks do not name).
uint32_t OsVersionBitOf(const OsVersion& version);
// "Windows " and the version's name ("95", "XP", "NT 5.3", ...), then unless `bare` the
// service-pack text after one space; trailing whitespace removed.
String OsDisplayNameOf(const OsVersion& version, bool bare);
// Platform 1, version 4.0 or 4.10.
bool IsWin95Or98Version(const OsVersion& version);

// ---- The running system (Win32) ----
OsVersion CurrentOsVersion();
uint32_t OsVersionBit();
bool IsWin95Or98();
bool IsNtFamily();
String OsDisplayName(bool bare);

#endif
