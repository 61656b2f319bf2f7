// core/advapi_library_win32.cpp: loads "advapi32.dll" once and looks up its security functions.
#include "core/advapi_library_win32.h"

#include "core/library_loader.h"

namespace {

// Fills one shared table of "advapi32.dll" functions the first time it is needed and hands out the
// same table afterwards. AdvapiEntryPoints loads the library and calls LookupAll, which pairs each
// exported name with its member. No lookup result is checked here, so callers test the pointers
// they need before calling through them.
void LookupAll(const LibraryLoader& library, AdvapiFunctions& functions) {
  library.Lookup("OpenProcessToken", functions.OpenProcessToken);
  library.Lookup("OpenThreadToken", functions.OpenThreadToken);
  library.Lookup("LookupPrivilegeValueA", functions.LookupPrivilegeValueA);
  library.Lookup("AdjustTokenPrivileges", functions.AdjustTokenPrivileges);
  library.Lookup("GetNamedSecurityInfoA", functions.GetNamedSecurityInfoA);
  library.Lookup("SetNamedSecurityInfoA", functions.SetNamedSecurityInfoA);
  library.Lookup("SetEntriesInAclA", functions.SetEntriesInAclA);
  library.Lookup("InitializeAcl", functions.InitializeAcl);
  library.Lookup("AllocateAndInitializeSid", functions.AllocateAndInitializeSid);
  library.Lookup("InitializeSecurityDescriptor", functions.InitializeSecurityDescriptor);
  library.Lookup("GetLengthSid", functions.GetLengthSid);
  library.Lookup("AddAccessAllowedAce", functions.AddAccessAllowedAce);
  library.Lookup("SetSecurityDescriptorDacl", functions.SetSecurityDescriptorDacl);
  library.Lookup("SetSecurityDescriptorGroup", functions.SetSecurityDescriptorGroup);
  library.Lookup("SetSecurityDescriptorOwner", functions.SetSecurityDescriptorOwner);
  library.Lookup("IsValidSecurityDescriptor", functions.IsValidSecurityDescriptor);
  library.Lookup("AccessCheck", functions.AccessCheck);
  library.Lookup("FreeSid", functions.FreeSid);
  library.Lookup("DuplicateToken", functions.DuplicateToken);
}

}  // namespace

const AdvapiFunctions& AdvapiEntryPoints() {
  static LibraryLoader library;
  // Static storage starts zeroed, so every pointer is null until a load succeeds.
  static AdvapiFunctions functions;
  // IsLoaded is asked first, so a successful load is not repeated, while a failed one is tried
  // again on the next call.
  if (!library.IsLoaded() && library.Load("advapi32.dll")) LookupAll(library, functions);
  return functions;
}
