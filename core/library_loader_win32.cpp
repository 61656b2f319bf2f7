// core/library_loader_win32.cpp: LibraryLoader on LoadLibraryA and GetProcAddress.
#include "core/library_loader.h"

#include <windows.h>

// Holds at most one module handle: Load drops the old one first, so even a rejected name leaves
// none held, and Find looks names up in the current one.
bool LibraryLoader::Load(const char* name) {
  Release();
  if (!name || !name[0]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  module = LoadLibraryA(name);
  return module != nullptr;
}

void LibraryLoader::Release() {
  if (!module) return;
  FreeLibrary(static_cast<HMODULE>(module));
  // Cleared so that a second Release, such as the destructor's, does not free the same handle
  // again.
  module = nullptr;
}

LibraryLoader::AnyFunction LibraryLoader::Find(const char* name) const {
  if (!module || !name) return nullptr;
  return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(module), name));
}
