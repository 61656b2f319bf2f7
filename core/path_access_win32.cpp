// core/path_access_win32.cpp: GrantPathAccess, ReadPathAccess and RestorePathAccess through the
// looked-up advapi32 ACL functions.
#include "core/path_access.h"

#include "core/advapi_library_win32.h"
#include "core/directories.h"

// Reads the directory's current access list, merges one entry into it and writes the result back,
// so the list is extended rather than built from nothing. The three looked-up functions must all
// be present before the first is called. Two blocks from the system are released with LocalFree:
// the descriptor after the merge and the new list after the write.
uint32_t GrantPathAccess(const String& path, const char* trustee, int32_t trusteeForm,
                         uint32_t permissions, int32_t accessMode, uint32_t inheritance) {
  if (path.IsEmpty() || !trustee) return ERROR_INVALID_PARAMETER;
  if (!DirectoryExists(path)) return ERROR_PATH_NOT_FOUND;
  const AdvapiFunctions& advapi = AdvapiEntryPoints();
  if (!advapi.GetNamedSecurityInfoA || !advapi.SetEntriesInAclA || !advapi.SetNamedSecurityInfoA) {
    return ERROR_DLL_NOT_FOUND;
  }
  char* name = const_cast<char*>(path.Text());
  PACL currentAcl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD result = advapi.GetNamedSecurityInfoA(name, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                              nullptr, nullptr, &currentAcl, nullptr, &descriptor);
  if (result != ERROR_SUCCESS) return result;

  EXPLICIT_ACCESS_A entry;
  ZeroMemory(&entry, sizeof(entry));
  entry.grfAccessPermissions = permissions;
  entry.grfAccessMode = static_cast<ACCESS_MODE>(accessMode);
  entry.grfInheritance = inheritance;
  entry.Trustee.pMultipleTrustee = nullptr;
  entry.Trustee.MultipleTrusteeOperation = NO_MULTIPLE_TRUSTEE;
  entry.Trustee.TrusteeForm = static_cast<TRUSTEE_FORM>(trusteeForm);
  entry.Trustee.TrusteeType = TRUSTEE_IS_UNKNOWN;
  entry.Trustee.ptstrName = const_cast<char*>(trustee);
  PACL newAcl = nullptr;
  result = advapi.SetEntriesInAclA(1, &entry, currentAcl, &newAcl);
  // The current list lives inside the descriptor: release that only now.
  LocalFree(descriptor);
  // The descriptor is already released, and no new list exists on this return or the next, so
  // neither has anything left to free.
  if (result != ERROR_SUCCESS) return result;
  // A null list must not reach the write below: Windows takes a null DACL as full access for
  // everyone.
  if (!newAcl) return ERROR_INVALID_FUNCTION;
  result = advapi.SetNamedSecurityInfoA(name, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                        nullptr, newAcl, nullptr);
  LocalFree(newAcl);
  return result;
}

bool ReadPathAccess(const String& path, String& descriptor) {
  descriptor.Clear();
  const AdvapiFunctions& advapi = AdvapiEntryPoints();
  if (path.IsEmpty() || !advapi.GetNamedSecurityInfoA || !advapi.GetSecurityDescriptorLength) {
    return false;
  }
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR found = nullptr;
  if (advapi.GetNamedSecurityInfoA(const_cast<char*>(path.Text()), SE_FILE_OBJECT,
                                   DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr,
                                   &found) != ERROR_SUCCESS) {
    return false;
  }
  // The system hands out a self-relative descriptor: its bytes are the whole of it.
  DWORD length = advapi.GetSecurityDescriptorLength(found);
  bool read = length > 0 && descriptor.SetBytes(found, static_cast<int32_t>(length));
  LocalFree(found);
  return read;
}

uint32_t RestorePathAccess(const String& path, const String& descriptor) {
  const AdvapiFunctions& advapi = AdvapiEntryPoints();
  if (!advapi.SetNamedSecurityInfoA || !advapi.GetSecurityDescriptorDacl ||
      !advapi.IsValidSecurityDescriptor) {
    return ERROR_DLL_NOT_FOUND;
  }
  // A copy of its own: the system reads the descriptor in place, and it must be aligned.
  String bytes(descriptor);
  PSECURITY_DESCRIPTOR sd = bytes.Data();
  const int32_t smallest = static_cast<int32_t>(sizeof(SECURITY_DESCRIPTOR_RELATIVE));
  if (path.IsEmpty() || descriptor.Length() < smallest || !advapi.IsValidSecurityDescriptor(sd)) {
    return ERROR_INVALID_PARAMETER;
  }
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL acl = nullptr;
  if (!advapi.GetSecurityDescriptorDacl(sd, &present, &acl, &defaulted)) return GetLastError();
  return advapi.SetNamedSecurityInfoA(const_cast<char*>(path.Text()), SE_FILE_OBJECT,
                                      DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                      present ? acl : nullptr, nullptr);
}
