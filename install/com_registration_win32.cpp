// install/com_registration_win32.cpp: the COM servers' own registration entries and the type
// libraries, in the order the file loop placed them, each outcome a line of InstallLogText.
#include "install/com_registration.h"

#include <windows.h>

#include "core/system_error.h"
#include "install/com_server.h"
#include "install/install_log.h"
#include "install/journal_writer.h"
#include "install/run_journal.h"
#include "install/shared_files.h"
#include "install/type_library.h"

namespace {

// The log's end of a server's line, by the ServerCall outcome.
const char* const kServerOutcomeLines[] = {
    "LoadLibrary() Failed\r\n",                        // kServerNotLoaded
    "GetProcAddress(\"DllRegisterServer\") Failed\r\n",  // kServerNoEntry
    "OK\r\n",                                          // kServerCalled
};

// The server's answer is not examined: a server that registered itself partly is still logged OK.
void RegisterComServer(const String& path) {
  InstallLogText.AppendFormat("Registering COM File \"%s\"...", path.Text());
  JournalRegistration(kJournalServer, path);
  InstallLogText.Append(kServerOutcomeLines[CallServerEntry(path, kRegisterEntry)]);
}

void RegisterTypeLibraryFile(const String& path) {
  InstallLogText.AppendFormat("Registering Type Library \"%s\"...", path.Text());
  JournalRegistration(kJournalTypeLibrary, path);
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
