// install/batch_file_win32.cpp: RunBatch: a private folder under TempDir, the batch file in it, the
// interpreter awaited, and both removed afterwards.
#include "install/batch_file.h"

#include <windows.h>

#include "core/directories.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/path_text.h"
#include "core/process.h"
#include "process/process_state.h"

namespace {

const int32_t kFolderAttempts = 100;
const uint32_t kRunVisibleFlags = kRunWait | kRunPumpMessages;
const uint32_t kRunHiddenFlags = kRunWait | kRunPumpMessages | kRunHidden;

}  // namespace

// A new folder under TempDir that this call created itself (an existing name is never reused, so
// nobody can have prepared it); empty when none could be made.
String CreateBatchFolder() {
  if (Process.TempDir.IsEmpty()) return String();
  uint32_t seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
  for (int32_t attempt = 0; attempt < kFolderAttempts; ++attempt) {
    String name;
    name.Format("XARU%08X.TMP", static_cast<unsigned>(seed + attempt * 0x9E3779B9u));
    String folder = JoinPath(Process.TempDir, name);
    if (CreateDirectoryA(folder.Text(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return String();
  }
  return String();
}

// The command interpreter reads a batch file in the console's (OEM) code page, and the texts are in
// the ANSI page: converted, a name such as "Café" names the same file for it as for the project.
// A character the OEM page lacks becomes the system's nearest one.
void ToOemPage(String& text) {
  if (!text.IsEmpty()) CharToOemBuffA(text.Data(), text.Data(), static_cast<DWORD>(text.Length()));
}

uint32_t RunBatch(const String& directory, bool hidden, const String& commands) {
  if (commands.IsBlank()) return kRunNotStarted;
  String folder = CreateBatchFolder();
  if (folder.IsEmpty()) return kRunNotStarted;
  String path = JoinPath(folder, kBatchFileName);
  String text = BuildBatchText(CurrentPathVariables(), directory, commands,
                               Process.AutomaticMode || hidden);
  ToOemPage(text);
  uint32_t result = kRunNotStarted;
  if (Process.QuietMode) hidden = true;
  if (WriteFileFromBytes(path, text)) {
    result = RunProcess(BatchCommandLine(Process.ComSpec, path),
                        hidden ? kRunHiddenFlags : kRunVisibleFlags, directory);
  }
  RemoveFile(path, 0);
  RemoveDirectory(folder);
  return result;
}
