// install/com_server_win32.cpp: CallServerEntry.
#include "install/com_server.h"

#include <windows.h>

const char kRegisterEntry[] = "DllRegisterServer";
const char kUnregisterEntry[] = "DllUnregisterServer";

namespace {

typedef HRESULT(WINAPI* ServerEntry)();

}  // namespace

ServerCall CallServerEntry(const String& path, const char* entry) {
  // A server whose own libraries are missing fails here instead of asking the user in a system
  // box, which would stop an automatic run.
  UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  HMODULE server = LoadLibraryA(path.Text());
  SetErrorMode(errorMode);
  if (reinterpret_cast<UINT_PTR>(server) < 32) return kServerNotLoaded;
  ServerEntry call =
      reinterpret_cast<ServerEntry>(reinterpret_cast<void*>(GetProcAddress(server, entry)));
  ServerCall outcome = kServerNoEntry;
  if (call) {
    call();
    outcome = kServerCalled;
  }
  FreeLibrary(server);
  return outcome;
}
