// uninstall/self_delete_win32.cpp: ScheduleSelfDelete.
#include "uninstall/uninstaller.h"

#include <windows.h>

#include "core/directories.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/os_version.h"
#include "core/own_path.h"
#include "core/path_text.h"
#include "core/process.h"
#include "install/batch_file.h"
#include "process/process_state.h"
#include "uninstall/uninstall_rules.h"

namespace {

const char kSelfDeleteBatchName[] = "XARUDEL.BAT";
// About a minute of tries, two seconds apart; a file that never goes is left to the user.
const int32_t kDeleteTries = 30;
const int32_t kSecondsBetweenTries = 2;

}  // namespace

int32_t ScheduleSelfDelete() {
  String folder = CreateBatchFolder();
  if (folder.IsEmpty()) return 1;
  String path = JoinPath(folder, kSelfDeleteBatchName);
  // Without a subfolder there is no UninstallDir of its own: the empty subfolder name stands for it.
  const String& subdir = Uninstallation.UninstallSubdir;
  const String& uninstallDir = subdir.IsEmpty() ? subdir : Uninstallation.UninstallDir;
  String text = SelfDeleteBatchText(OwnPath(), uninstallDir, Process.InstallDir, folder,
                                    IsNtFamily(), kDeleteTries, kSecondsBetweenTries);
  ToOemPage(text);
  int32_t result = 1;
  if (WriteFileFromBytes(path, text)) {
    String command;
    command.Format("%s /c \"%s\"", Process.ComSpec.Text(), path.Text());
    uint32_t show = Process.QuietMode ? kRunHidden : kRunMinimized;
    // Not inside the folder: the batch removes it last, and nobody can remove his current
    // directory.
    if (RunProcess(command, kRunNewConsole | show, Process.TempDir) != kRunNotStarted) return 0;
    result = 2;
  }
  RemoveFile(path, 0);
  RemoveDirectory(folder);
  return result;
}
