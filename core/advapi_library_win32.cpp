// core/advapi_library_win32.cpp: loads "advapi32.dll" once and looks up its security functions.
#include "core/advapi_library_win32.h"

#include <stddef.h>
#include <string.h>

#include "core/library_loader.h"

namespace {

// Each entry point's name and its place in AdvapiFunctions: one loop looks them all up, which is
// smaller than a call per entry point.
struct EntryPoint {
  const char* name;
  size_t offset;
};

#define ENTRY_POINT(name) {#name, offsetof(AdvapiFunctions, name)}
const EntryPoint kEntryPoints[] = {
    ENTRY_POINT(OpenProcessToken),           ENTRY_POINT(OpenThreadToken),
    ENTRY_POINT(LookupPrivilegeValueA),      ENTRY_POINT(AdjustTokenPrivileges),
    ENTRY_POINT(GetNamedSecurityInfoA),      ENTRY_POINT(SetNamedSecurityInfoA),
    ENTRY_POINT(SetEntriesInAclA),           ENTRY_POINT(InitializeAcl),
    ENTRY_POINT(AllocateAndInitializeSid),   ENTRY_POINT(InitializeSecurityDescriptor),
    ENTRY_POINT(GetLengthSid),               ENTRY_POINT(AddAccessAllowedAce),
    ENTRY_POINT(SetSecurityDescriptorDacl),  ENTRY_POINT(SetSecurityDescriptorGroup),
    ENTRY_POINT(SetSecurityDescriptorOwner), ENTRY_POINT(IsValidSecurityDescriptor),
    ENTRY_POINT(AccessCheck),                ENTRY_POINT(FreeSid),
    ENTRY_POINT(DuplicateToken),             ENTRY_POINT(GetSecurityDescriptorLength),
    ENTRY_POINT(GetSecurityDescriptorDacl),
};
#undef ENTRY_POINT
static_assert(sizeof kEntryPoints / sizeof kEntryPoints[0] * sizeof(void (*)()) ==
                  sizeof(AdvapiFunctions),
              "every entry point of AdvapiFunctions is in the table");

void LookupAll(const LibraryLoader& library, AdvapiFunctions& functions) {
  for (const EntryPoint& entry : kEntryPoints) {
    void (*found)() = nullptr;
    library.Lookup(entry.name, found);
    memcpy(reinterpret_cast<char*>(&functions) + entry.offset, &found, sizeof found);
  }
}

LibraryLoader library;

}  // namespace

const AdvapiFunctions& AdvapiEntryPoints() {
  static AdvapiFunctions functions;
  if (!library.IsLoaded() && library.Load("advapi32.dll")) LookupAll(library, functions);
  return functions;
}
