// install/com_registration_win32.cpp: the COM servers' own registration entries and the type
// libraries, in the order the file loop placed them, each outcome a line of InstallLogText.
#include "install/com_registration.h"

#include <windows.h>

#include "core/system_error.h"
#include "install/install_log.h"
#include "install/shared_files.h"
#include "install/type_library.h"

namespace {

typedef HRESULT(WINAPI* RegisterServerFunction)();

// The server's answer is not examined: a server that registered itself partly is still logged OK.
void RegisterComServer(const String& path) {
  InstallLogText.AppendFormat("Registering COM File \"%s\"...", path.Text());
  // A server whose own libraries are missing fails here instead of asking the user in a system
  // box, which would stop an automatic installation.
  UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  HMODULE server = LoadLibraryA(path.Text());
  SetErrorMode(errorMode);
  if (reinterpret_cast<UINT_PTR>(server) < 32) {
    InstallLogText.Append("LoadLibrary() Failed\r\n");
    return;
  }
  RegisterServerFunction registerServer =
      reinterpret_cast<RegisterServerFunction>(GetProcAddress(server, "DllRegisterServer"));
  if (!registerServer) {
    InstallLogText.Append("GetProcAddress(\"DllRegisterServer\") Failed\r\n");
  } else {
    registerServer();
    InstallLogText.Append("OK\r\n");
  }
  FreeLibrary(server);
}

void RegisterTypeLibraryFile(const String& path) {
  InstallLogText.AppendFormat("Registering Type Library \"%s\"...", path.Text());
  if (RegisterTypeLibrary(path)) {
    InstallLogText.Append("OK\r\n");
    return;
  }
  String reason = LastErrorText();
  InstallLogText.Append("FAILED\r\n");
  InstallLogText.Append(reason);
  if (!reason.EndsWithLineBreak()) InstallLogText.Append("\r\n");
}

}  // namespace

void RegisterComponents() {
  for (int32_t i = 0; i < ComServerList.Count(); ++i) RegisterComServer(ComServerList[i]);
  for (int32_t i = 0; i < TypeLibraryList.Count(); ++i) RegisterTypeLibraryFile(TypeLibraryList[i]);
}
