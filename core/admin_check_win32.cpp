// core/admin_check_win32.cpp: the administrator test, an AccessCheck against an Administrators-only
// security descriptor, with every handle, SID and block owned by one record that releases them.
#include "core/admin_check.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "core/advapi_library_win32.h"
#include "core/pseudo_handles_win32.h"

namespace {

const DWORD kTokenAccess = TOKEN_DUPLICATE | TOKEN_QUERY;
const DWORD kDescriptorSize = 20;     // SECURITY_DESCRIPTOR_MIN_LENGTH on 32-bit Windows
const DWORD kAclHeaderRoom = 16;      // the ACL header and the entry's fixed part
const DWORD kAccessRead = 1;
const DWORD kAccessWrite = 2;
const DWORD kPrivilegeSetSize = 20;

// The test's entry points as bits of their places in AdvapiFunctions.
constexpr uint32_t Needed(size_t offset) { return 1u << (offset / sizeof(void (*)())); }
#define NEEDED(name) Needed(offsetof(AdvapiFunctions, name))
constexpr uint32_t kNeededFunctions =
    NEEDED(OpenProcessToken) | NEEDED(OpenThreadToken) | NEEDED(DuplicateToken) |
    NEEDED(AllocateAndInitializeSid) | NEEDED(FreeSid) | NEEDED(InitializeSecurityDescriptor) |
    NEEDED(GetLengthSid) | NEEDED(InitializeAcl) | NEEDED(AddAccessAllowedAce) |
    NEEDED(SetSecurityDescriptorDacl) | NEEDED(SetSecurityDescriptorGroup) |
    NEEDED(SetSecurityDescriptorOwner) | NEEDED(IsValidSecurityDescriptor) | NEEDED(AccessCheck);
#undef NEEDED
static_assert(sizeof(AdvapiFunctions) / sizeof(void (*)()) <= 32, "a bit for each entry point");

bool HasEveryFunction(const AdvapiFunctions& advapi) {
  const char* fields = reinterpret_cast<const char*>(&advapi);
  for (size_t i = 0; i < sizeof advapi / sizeof(void (*)()); ++i) {
    void (*function)() = nullptr;
    memcpy(&function, fields + i * sizeof function, sizeof function);
    if ((kNeededFunctions >> i & 1) && !function) return false;
  }
  return true;
}

// What the test acquires; the destructor gives back whatever is held.
struct AdminCheck {
  explicit AdminCheck(const AdvapiFunctions& functions) : advapi(functions) {}
  ~AdminCheck() {
    if (acl) LocalFree(acl);
    if (descriptor) LocalFree(descriptor);
    if (administrators) advapi.FreeSid(administrators);
    if (impersonation) CloseHandle(impersonation);
    if (token) CloseHandle(token);
  }
  AdminCheck(const AdminCheck&) = delete;
  AdminCheck& operator=(const AdminCheck&) = delete;

  bool OpenToken();
  bool BuildDescriptor();
  bool Check(bool& isAdministrator);

  const AdvapiFunctions& advapi;
  HANDLE token = nullptr;
  HANDLE impersonation = nullptr;
  PSID administrators = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL acl = nullptr;
};

// The thread's token, or the process's when the thread has none, duplicated for impersonation.
bool AdminCheck::OpenToken() {
  if (!advapi.OpenThreadToken(CurrentThreadHandle(), kTokenAccess, TRUE, &token)) {
    token = nullptr;
    if (GetLastError() != ERROR_NO_TOKEN) return false;
    if (!advapi.OpenProcessToken(CurrentProcessHandle(), kTokenAccess, &token)) {
      token = nullptr;
      return false;
    }
  }
  if (!advapi.DuplicateToken(token, SecurityImpersonation, &impersonation)) {
    impersonation = nullptr;
    return false;
  }
  return true;
}

// A descriptor whose only access entry allows the Administrators group, which is also its owner
// and group.
bool AdminCheck::BuildDescriptor() {
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  if (!advapi.AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                       DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators)) {
    administrators = nullptr;
    return false;
  }
  descriptor = LocalAlloc(LPTR, kDescriptorSize);
  if (!descriptor || !advapi.InitializeSecurityDescriptor(descriptor, SECURITY_DESCRIPTOR_REVISION)) {
    return false;
  }
  DWORD aclSize = advapi.GetLengthSid(administrators) + kAclHeaderRoom;
  acl = static_cast<PACL>(LocalAlloc(LPTR, aclSize));
  if (!acl || !advapi.InitializeAcl(acl, aclSize, ACL_REVISION2)) return false;
  if (!advapi.AddAccessAllowedAce(acl, ACL_REVISION2, kAccessRead | kAccessWrite, administrators)) {
    return false;
  }
  return advapi.SetSecurityDescriptorDacl(descriptor, TRUE, acl, FALSE) &&
         advapi.SetSecurityDescriptorGroup(descriptor, administrators, FALSE) &&
         advapi.SetSecurityDescriptorOwner(descriptor, administrators, FALSE) &&
         advapi.IsValidSecurityDescriptor(descriptor);
}

bool AdminCheck::Check(bool& isAdministrator) {
  // Field by field: an initialiser list would become writable data in the stub.
  GENERIC_MAPPING mapping = {};
  mapping.GenericRead = kAccessRead;
  mapping.GenericWrite = kAccessWrite;
  mapping.GenericAll = kAccessRead | kAccessWrite;
  union {
    PRIVILEGE_SET set;
    BYTE bytes[kPrivilegeSetSize];
  } privileges;
  DWORD privilegesSize = kPrivilegeSetSize;
  DWORD granted = 0;
  BOOL status = FALSE;
  if (!advapi.AccessCheck(descriptor, impersonation, kAccessRead, &mapping, &privileges.set,
                          &privilegesSize, &granted, &status)) {
    return false;
  }
  isAdministrator = status != FALSE;
  return true;
}

}  // namespace

bool IsUserAdministrator(bool fallback) {
  const AdvapiFunctions& advapi = AdvapiEntryPoints();
  if (!HasEveryFunction(advapi)) return fallback;
  AdminCheck check(advapi);
  bool isAdministrator = fallback;
  if (!check.OpenToken() || !check.BuildDescriptor() || !check.Check(isAdministrator)) {
    return fallback;
  }
  return isAdministrator;
}
