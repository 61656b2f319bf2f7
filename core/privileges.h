// core/privileges.h: the process's privileges, and shutting down, restarting or logging off.
#ifndef CORE_PRIVILEGES_H
#define CORE_PRIVILEGES_H

#include <stdint.h>

// Enabling turns on the named privilege (such as "SeShutdownPrivilege") in the process token;
// disabling turns off every privilege of the token. False when the security functions are missing,
// the token or the privilege's name is unknown, or the system refuses; nothing changes then.
bool SetProcessPrivilege(const char* name, bool enable);

// The kinds of ShutDownSystem; any other value shuts down.
const int32_t kShutDownPowerOff = 1;
const int32_t kShutDownReboot = 2;
const int32_t kShutDownLogOff = 3;
// Asks Windows to power off, reboot, log off or shut down (forcing programs closed when `force`,
// else only hung ones), with the shutdown privilege enabled for the request. Returns whether Windows
// accepted it.
bool ShutDownSystem(int32_t type, bool force);

#endif
