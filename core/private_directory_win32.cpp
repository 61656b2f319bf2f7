// core/private_directory_win32.cpp: CreatePrivateDirectory with a descriptor built from the
// system's and the Administrators' identifiers, every block released by one record.
#include "core/private_directory.h"

#include "core/advapi_library_win32.h"

namespace {

const DWORD kDescriptorSize = 20;  // SECURITY_DESCRIPTOR_MIN_LENGTH on 32-bit Windows
const DWORD kAceFixedPart = 8;     // ACCESS_ALLOWED_ACE without its identifier
const DWORD kAclHeader = 8;

struct PrivateDescriptor {
  explicit PrivateDescriptor(const AdvapiFunctions& functions) : advapi(functions) {}
  ~PrivateDescriptor() {
    if (system) advapi.FreeSid(system);
    if (administrators) advapi.FreeSid(administrators);
    if (acl) LocalFree(acl);
    if (descriptor) LocalFree(descriptor);
  }
  bool Build();

  const AdvapiFunctions& advapi;
  PSID system = nullptr;
  PSID administrators = nullptr;
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
};

bool PrivateDescriptor::Build() {
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  if (!advapi.AllocateAndInitializeSid(&ntAuthority, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0,
                                       0, 0, &system)) {
    system = nullptr;
    return false;
  }
  if (!advapi.AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                       DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                       &administrators)) {
    administrators = nullptr;
    return false;
  }
  DWORD aclSize = kAclHeader + 2 * kAceFixedPart + advapi.GetLengthSid(system) +
                  advapi.GetLengthSid(administrators);
  acl = static_cast<PACL>(LocalAlloc(LPTR, aclSize));
  descriptor = LocalAlloc(LPTR, kDescriptorSize);
  if (!acl || !descriptor || !advapi.InitializeAcl(acl, aclSize, ACL_REVISION)) return false;
  if (!advapi.AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, system) ||
      !advapi.AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, administrators)) {
    return false;
  }
  return advapi.InitializeSecurityDescriptor(descriptor, SECURITY_DESCRIPTOR_REVISION) &&
         advapi.SetSecurityDescriptorDacl(descriptor, TRUE, acl, FALSE) &&
         advapi.IsValidSecurityDescriptor(descriptor);
}

}  // namespace

bool CreatePrivateDirectory(const String& path) {
  const AdvapiFunctions& advapi = AdvapiEntryPoints();
  if (!advapi.AllocateAndInitializeSid || !advapi.FreeSid || !advapi.GetLengthSid ||
      !advapi.InitializeAcl || !advapi.AddAccessAllowedAce ||
      !advapi.InitializeSecurityDescriptor || !advapi.SetSecurityDescriptorDacl ||
      !advapi.IsValidSecurityDescriptor) {
    return CreateDirectoryA(path.Text(), nullptr) != FALSE;
  }
  PrivateDescriptor descriptor(advapi);
  if (!descriptor.Build()) return false;
  SECURITY_ATTRIBUTES attributes;
  attributes.nLength = sizeof(attributes);
  attributes.lpSecurityDescriptor = descriptor.descriptor;
  attributes.bInheritHandle = FALSE;
  return CreateDirectoryA(path.Text(), &attributes) != FALSE;
}

bool PlainDirectory(const String& path) {
  DWORD attributes = GetFileAttributesA(path.Text());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
