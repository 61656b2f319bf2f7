// core/admin_check.h: whether the user runs with the rights of the Administrators group.
#ifndef CORE_ADMIN_CHECK_H
#define CORE_ADMIN_CHECK_H

// Decides by an access check of the caller's token against a descriptor that only the built-in
// Administrators group may use. `fallback` is the answer when the test cannot be made (security
// functions missing, no token, a step refused). Releases everything it acquires on every path.
bool IsUserAdministrator(bool fallback);

#endif
