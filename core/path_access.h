// core/path_access.h: granting a trustee access to a directory, merged with its access list, and
// putting a directory's earlier access list back.
#ifndef CORE_PATH_ACCESS_H
#define CORE_PATH_ACCESS_H

#include <stdint.h>

#include "core/string.h"

// The values the installer passes (the Windows constants of the same meaning).
const int32_t kTrusteeIsName = 1;                     // TRUSTEE_IS_NAME
const uint32_t kGenericAll = 0x10000000;              // GENERIC_ALL
const int32_t kGrantAccess = 1;                       // GRANT_ACCESS
const uint32_t kSubContainersAndObjectsInherit = 3;   // SUB_CONTAINERS_AND_OBJECTS_INHERIT

// Adds one entry for `trustee` (named in the form `trusteeForm`) with `permissions`, `accessMode`
// and `inheritance` to the directory's access list. Returns 0 on success, else a Windows error
// code: 87 for a missing path or trustee, 3 when `path` is not an existing directory, 1157 when the
// security functions are missing, or the code the system gave.
uint32_t GrantPathAccess(const String& path, const char* trustee, int32_t trusteeForm,
                         uint32_t permissions, int32_t accessMode, uint32_t inheritance);

// The access list of `path` as a self-relative security descriptor's bytes (only its access list
// is in it), for RestorePathAccess. False when the system cannot tell (no security functions, a
// file system without access lists, a missing path).
bool ReadPathAccess(const String& path, String& descriptor);
// Puts the access list of a descriptor from ReadPathAccess back on `path`. Returns 0 or the
// system's error code (87 for bytes that are no descriptor).
uint32_t RestorePathAccess(const String& path, const String& descriptor);

#endif
