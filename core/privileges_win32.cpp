// core/privileges_win32.cpp: AdjustTokenPrivileges through the looked-up advapi32 functions, and
// ExitWindowsEx.
#include "core/privileges.h"

#include "core/advapi_library_win32.h"
#include "core/pseudo_handles_win32.h"

// Switches privileges in the process's own token and asks Windows to end the session.
// ShutDownSystem calls SetProcessPrivilege on both sides of ExitWindowsEx, so the privilege is on
// when the request is made. The advapi32 functions come from a looked-up table whose entries may
// be null, hence the test before the first use.
bool SetProcessPrivilege(const char* name, bool enable) {
  const AdvapiFunctions& advapi = AdvapiEntryPoints();
  if (!advapi.OpenProcessToken || !advapi.LookupPrivilegeValueA || !advapi.AdjustTokenPrivileges) {
    return false;
  }
  HANDLE token = nullptr;
  if (!advapi.OpenProcessToken(CurrentProcessHandle(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
    return false;
  }
  TOKEN_PRIVILEGES privileges;
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  bool adjusted = false;
  if (advapi.LookupPrivilegeValueA(nullptr, name, &privileges.Privileges[0].Luid)) {
    // With TRUE the system ignores `privileges` and disables everything in the token; the name
    // must still have been found.
    adjusted = advapi.AdjustTokenPrivileges(token, enable ? FALSE : TRUE, &privileges,
                                            sizeof(privileges), nullptr, nullptr) != FALSE;
  }
  CloseHandle(token);
  return adjusted;
}

bool ShutDownSystem(int32_t type, bool force) {
  UINT flags = EWX_SHUTDOWN;
  if (type == kShutDownPowerOff) flags = EWX_POWEROFF;
  if (type == kShutDownReboot) flags = EWX_REBOOT;
  // Assigned, not or-ed, because EWX_LOGOFF is 0 and would leave EWX_SHUTDOWN set.
  if (type == kShutDownLogOff) flags = EWX_LOGOFF;
  flags |= force ? EWX_FORCE : EWX_FORCEIFHUNG;
  SetProcessPrivilege("SeShutdownPrivilege", true);
  bool accepted = ExitWindowsEx(flags, 0) != FALSE;
  SetProcessPrivilege("SeShutdownPrivilege", false);
  return accepted;
}
