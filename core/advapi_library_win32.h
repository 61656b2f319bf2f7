// core/advapi_library_win32.h: the security and privilege functions of "advapi32.dll", looked up by
// name on first need (Win32 only).
//
// The library stays loaded once it has been loaded; when it cannot be loaded it is tried again at
// the next need. Each entry point is optional: a missing one is null, and only the operation that
// needs it fails.
#ifndef CORE_ADVAPI_LIBRARY_WIN32_H
#define CORE_ADVAPI_LIBRARY_WIN32_H

#include <windows.h>
#include <aclapi.h>

struct AdvapiFunctions {
  decltype(&::OpenProcessToken) OpenProcessToken;
  decltype(&::OpenThreadToken) OpenThreadToken;
  decltype(&::LookupPrivilegeValueA) LookupPrivilegeValueA;
  decltype(&::AdjustTokenPrivileges) AdjustTokenPrivileges;
  decltype(&::GetNamedSecurityInfoA) GetNamedSecurityInfoA;
  decltype(&::SetNamedSecurityInfoA) SetNamedSecurityInfoA;
  decltype(&::SetEntriesInAclA) SetEntriesInAclA;
  decltype(&::InitializeAcl) InitializeAcl;
  decltype(&::AllocateAndInitializeSid) AllocateAndInitializeSid;
  decltype(&::InitializeSecurityDescriptor) InitializeSecurityDescriptor;
  decltype(&::GetLengthSid) GetLengthSid;
  decltype(&::AddAccessAllowedAce) AddAccessAllowedAce;
  decltype(&::SetSecurityDescriptorDacl) SetSecurityDescriptorDacl;
  decltype(&::SetSecurityDescriptorGroup) SetSecurityDescriptorGroup;
  decltype(&::SetSecurityDescriptorOwner) SetSecurityDescriptorOwner;
  decltype(&::IsValidSecurityDescriptor) IsValidSecurityDescriptor;
  decltype(&::AccessCheck) AccessCheck;
  decltype(&::FreeSid) FreeSid;
  decltype(&::DuplicateToken) DuplicateToken;
  decltype(&::GetSecurityDescriptorLength) GetSecurityDescriptorLength;
  decltype(&::GetSecurityDescriptorDacl) GetSecurityDescriptorDacl;
};

// The entry points, loading the library when it is not loaded yet; every pointer is null while
// the library cannot be loaded.
const AdvapiFunctions& AdvapiEntryPoints();

#endif
