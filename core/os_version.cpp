// core/os_version.cpp: the exclusion-mask bit and the display name decided from version numbers.
#include "core/os_version.h"

namespace {

// Maps version numbers to one mask bit or to a display name without asking the system.
// OsVersionBitOf and OsDisplayNameOf both switch on the platform and hand the 9x and NT families
// to helpers, so a newly named version needs a case on each side. Within a family, an unmatched
// version falls back to kOsOther as a bit and to its plain numbers as a name.
uint32_t Windows9xBit(const OsVersion& version) {
  if (version.major != 4) return kOsOther;
  if (version.minor < 10) return kOsWindows95;
  if (version.minor < 90) return kOsWindows98;
  return kOsWindowsMe;
}

uint32_t WindowsNtBit(const OsVersion& version) {
  if (version.major <= 3) return kOsWindowsNt3;
  if (version.major == 4) return kOsWindowsNt4;
  if (version.major == 6) return kOsWindowsVista;
  if (version.major != 5) return kOsOther;
  switch (version.minor) {
    case 0: return kOsWindows2000;
    case 1: return kOsWindowsXp;
    case 2: return kOsWindows2003;
    default: return kOsOther;
  }
}

void AppendWindows9xName(const OsVersion& version, String& name) {
  if (version.major != 4) {
    name.AppendFormat("9x %d.%d", version.major, version.minor);
  } else if (version.minor < 10) {
    name.Append("95");
  } else if (version.minor < 90) {
    name.Append("98");
  } else {
    name.Append("ME");
  }
}

void AppendWindowsNtName(const OsVersion& version, String& name) {
  static const char* const kWindows5Names[] = {"2000", "XP", "2003"};
  // The range test guards the table index; other 5.x versions go on to the numeric form.
  if (version.major == 5 && version.minor >= 0 && version.minor <= 2) {
    name.Append(kWindows5Names[version.minor]);
  } else if (version.major == 6) {
    name.Append("Vista");
  } else {
    name.AppendFormat("NT %d.%d", version.major, version.minor);
  }
}

}  // namespace

uint32_t OsVersionBitOf(const OsVersion& version) {
  switch (version.platform) {
    case kPlatformWin32s: return kOsWin32s;
    case kPlatformWindows9x: return Windows9xBit(version);
    case kPlatformWindowsNt: return WindowsNtBit(version);
    default: return kOsOther;
  }
}

String OsDisplayNameOf(const OsVersion& version, bool bare) {
  String name("Windows ");
  switch (version.platform) {
    case kPlatformWin32s:
      name.AppendFormat("%d.%d", version.major, version.minor);
      break;
    case kPlatformWindows9x:
      AppendWindows9xName(version, name);
      break;
    case kPlatformWindowsNt:
      AppendWindowsNtName(version, name);
      break;
    default:
      break;
  }
  if (!bare) {
    // With an empty service pack, a space added here is left at the end, and TrimRight below
    // removes it.
    if (!version.servicePack.FirstIs(' ')) name.Append(' ');
    name.Append(version.servicePack);
  }
  name.TrimRight();
  return name;
}

bool IsWin95Or98Version(const OsVersion& version) {
  return version.platform == kPlatformWindows9x && version.major == 4 &&
         (version.minor == 0 || version.minor == 10);
}
