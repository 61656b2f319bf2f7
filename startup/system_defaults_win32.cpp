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

void ReadWindowsDirectory(String& dir) {
  char* buffer = dir.Resize(kWindowsDirBuffer);
  UINT length = GetWindowsDirectoryA(buffer, kWindowsDirBuffer);
  dir.Resize(length < static_cast<UINT>(kWindowsDirBuffer) ? static_cast<int32_t>(length) : 0);
}

// %comspec% expanded, or "command.com" in the Windows directory when the expansion fails or the
// variable is not set (the system then hands the text back unexpanded); quoted when it has blanks.
void ReadCommandInterpreter(String& comSpec, const String& windowsDir) {
  char* buffer = comSpec.Resize(kExpansionBuffer);
  DWORD needed = ExpandEnvironmentStringsA(kComSpecVariable, buffer, kExpansionBuffer);
  comSpec.SyncLength();
  if (needed == 0 || needed > static_cast<DWORD>(kExpansionBuffer) ||
      comSpec.Compare(kComSpecVariable, false, String::kAll) == 0 || comSpec.IsBlank()) {
    JoinPathTo(comSpec, windowsDir, "command.com");
  }
  if (comSpec.HasWhitespace()) comSpec.Quote();
}

void ReadTemporaryDirectory(String& dir) {
  char* buffer = dir.Resize(MAX_PATH + 1);
  DWORD length = GetTempPathA(MAX_PATH + 1, buffer);
  dir.Resize(length <= MAX_PATH ? static_cast<int32_t>(length) : 0);
  dir.StripLast('\\');
  if (!dir.IsEmpty()) return;
  dir = kFallbackTempDir;
  CreateDirectoryTree(dir);
}

}  // namespace

void InitSystemDefaults() {
  static bool done = false;
  if (done) return;
  done = true;
  ReadWindowsDirectory(Process.WindowsDir);
  ReadCommandInterpreter(Process.ComSpec, Process.WindowsDir);
  ReadTemporaryDirectory(Process.TempDir);
}
