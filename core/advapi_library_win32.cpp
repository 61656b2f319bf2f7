// core/advapi_library_win32.cpp: loads "advapi32.dll" once and looks up its security functions.
#include "core/advapi_library_win32.h"

#include <stddef.h>
#include <string.h>

#include "core/library_loader.h"

namespace {

// The entry points' names, one after the other in the order of AdvapiFunctions' fields, so that a
// name's place in the list is its field's place: one loop looks them all up, which is smaller than
// a call per entry point, and the list needs no table of pointers and offsets.
#define ADVAPI_ENTRY_POINTS(X)                                                                    \
  X(OpenProcessToken) X(OpenThreadToken) X(LookupPrivilegeValueA) X(AdjustTokenPrivileges)       \
  X(GetNamedSecurityInfoA) X(SetNamedSecurityInfoA) X(SetEntriesInAclA) X(InitializeAcl)          \
  X(AllocateAndInitializeSid) X(InitializeSecurityDescriptor) X(GetLengthSid)                     \
  X(AddAccessAllowedAce) X(SetSecurityDescriptorDacl) X(SetSecurityDescriptorGroup)               \
  X(SetSecurityDescriptorOwner) X(IsValidSecurityDescriptor) X(AccessCheck) X(FreeSid)            \
  X(DuplicateToken) X(GetSecurityDescriptorLength) X(GetSecurityDescriptorDacl)

#define NAME_OF(name) #name "\0"
const char kEntryPointNames[] = ADVAPI_ENTRY_POINTS(NAME_OF);
#undef NAME_OF

#define PLACE_OF(name) offsetof(AdvapiFunctions, name),
constexpr size_t kPlaces[] = {ADVAPI_ENTRY_POINTS(PLACE_OF)};
#undef PLACE_OF
constexpr bool EachNameInItsPlace() {
  for (size_t i = 0; i < sizeof kPlaces / sizeof kPlaces[0]; ++i) {
    if (kPlaces[i] != i * sizeof(void (*)())) return false;
  }
  return sizeof kPlaces / sizeof kPlaces[0] * sizeof(void (*)()) == sizeof(AdvapiFunctions);
}
static_assert(EachNameInItsPlace(), "the names list every field of AdvapiFunctions in order");

void LookupAll(const LibraryLoader& library, AdvapiFunctions& functions) {
  char* field = reinterpret_cast<char*>(&functions);
  for (const char* name = kEntryPointNames; *name; name += strlen(name) + 1) {
    void (*found)() = nullptr;
    library.Lookup(name, found);
    memcpy(field, &found, sizeof found);
    field += sizeof found;
  }
}

LibraryLoader library;

}  // namespace

const AdvapiFunctions& AdvapiEntryPoints() {
  static AdvapiFunctions functions;
  if (!library.IsLoaded() && library.Load("advapi32.dll")) LookupAll(library, functions);
  return functions;
}
