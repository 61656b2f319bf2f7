// startup/system_defaults_win32.cpp: reads the Windows directory, %comspec% and the temporary directory.
#include "startup/system_defaults.h"

#include <windows.h>

#include "core/directories.h"
#include "core/path_text.h"
#include "process/process_state.h"

namespace {

const int32_t kWindowsDirBuffer = 260;
const int32_t kExpansionBuffer = 32000;
const char kComSpecVariable[] = "%comspec%";
const char kFallbackTempDir[] = "c:\\temp";

String WindowsDirectory() {
  String dir;
  char* buffer = dir.Resize(kWindowsDirBuffer);
  UINT length = GetWindowsDirectoryA(buffer, kWindowsDirBuffer);
  dir.Resize(length < static_cast<UINT>(kWindowsDirBuffer) ? static_cast<int32_t>(length) : 0);
  return dir;
}

// %comspec% expanded; empty when the expansion fails or the variable is not set (the system then
// hands the text back unexpanded).
String ExpandedComSpec() {
  String value;
  char* buffer = value.Resize(kExpansionBuffer);
  DWORD needed = ExpandEnvironmentStringsA(kComSpecVariable, buffer, kExpansionBuffer);
  if (needed == 0 || needed > static_cast<DWORD>(kExpansionBuffer)) return String();
  value.SyncLength();
  if (value.Compare(kComSpecVariable, false, String::kAll) == 0) return String();
  return value;
}

String CommandInterpreter(const String& windowsDir) {
  String comSpec = ExpandedComSpec();
  if (comSpec.IsBlank()) JoinPathTo(comSpec, windowsDir, "command.com");
  if (comSpec.HasWhitespace()) comSpec.Quote();
  return comSpec;
}

String TemporaryDirectory() {
  String dir;
  char* buffer = dir.Resize(MAX_PATH + 1);
  DWORD length = GetTempPathA(MAX_PATH + 1, buffer);
  dir.Resize(length <= MAX_PATH ? static_cast<int32_t>(length) : 0);
  dir.StripLast('\\');
  if (!dir.IsEmpty()) return dir;
  dir = kFallbackTempDir;
  CreateDirectoryTree(dir);
  return dir;
}

}  // namespace

void InitSystemDefaults() {
  static bool done = false;
  if (done) return;
  done = true;
  Process.WindowsDir = WindowsDirectory();
  Process.ComSpec = CommandInterpreter(Process.WindowsDir);
  Process.TempDir = TemporaryDirectory();
}
