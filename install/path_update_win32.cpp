// install/path_update_win32.cpp: UpdatePath on the boot drive's autoexec.bat.
#include "install/path_update.h"

#include "core/disk_file.h"
#include "core/file_utils.h"
#include "core/short_path.h"
#include "core/system_folders.h"
#include "core/whole_file_replace.h"
#include "install/journal_writer.h"
#include "process/process_state.h"

namespace {

// Adds or removes the line on `file`; false when the file cannot be opened, read or replaced,
// which leaves it whole.
bool ChangePathLine(const String& file, bool add) {
  // The open proves the file can be changed (and creates a missing one when adding).
  if (add) JournalInPlaceChange(file);
  {
    DiskFile probe;
    int32_t disposition = add ? DiskFile::kOpenOrCreate : DiskFile::kOpenExisting;
    if (probe.Open(file, disposition) != kFileOpened) return false;
  }
  String text;
  if (ReadFileToString(file, text) != kFileOpened) return false;
  String line = PathLine(ShortPath(Process.InstallDir));
  bool changed = add ? AddPathLine(text, line) : RemovePathLine(text, line);
  return !changed || ReplaceWholeFile(file, text);
}

}  // namespace

String UpdatePath(bool add) {
  String file(GetBootDrive());
  file.Append(":\\autoexec.bat");
  if (ChangePathLine(file, add)) return String();
  return PathChangeReport(file, add, Process.InstallDir);
}
