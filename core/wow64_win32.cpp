// core/wow64_win32.cpp: IsWow64Process and the Wow64 redirection functions, looked up at run time.
#include "core/wow64.h"

#include <windows.h>

#include "core/library_loader.h"
#include "core/pseudo_handles_win32.h"

namespace {

typedef BOOL(WINAPI* IsWow64ProcessFunction)(HANDLE, PBOOL);
typedef BOOL(WINAPI* DisableRedirectionFunction)(PVOID*);
typedef BOOL(WINAPI* RevertRedirectionFunction)(PVOID);

}  // namespace

bool IsWow64(void* process) {
  HMODULE kernel = GetModuleHandleA("kernel32");
  if (!kernel) return false;
  // Through the generic function type, which any function pointer converts to without a warning.
  typedef void (*AnyFunction)();
  IsWow64ProcessFunction isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(
      reinterpret_cast<AnyFunction>(GetProcAddress(kernel, "IsWow64Process")));
  if (!isWow64Process) return false;
  BOOL wow64 = FALSE;
  if (!isWow64Process(process ? process : CurrentProcessHandle(), &wow64)) return false;
  return wow64 != FALSE;
}

// Each switch loads the kernel library around its one call.
bool DisableFsRedirection(void*& store) {
  LibraryLoader kernel;
  DisableRedirectionFunction disable;
  if (!kernel.Load("Kernel32.dll") || !kernel.Lookup("Wow64DisableWow64FsRedirection", disable)) {
    return false;
  }
  return disable(&store) != FALSE;
}

bool RevertFsRedirection(void* value) {
  LibraryLoader kernel;
  RevertRedirectionFunction revert;
  if (!kernel.Load("Kernel32.dll") || !kernel.Lookup("Wow64RevertWow64FsRedirection", revert)) {
    return false;
  }
  return revert(value) != FALSE;
}
