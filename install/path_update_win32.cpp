// install/path_update_win32.cpp: UpdatePath on the boot drive's autoexec.bat.
#include "install/path_update.h"

#include "core/disk_file.h"
#include "core/file_utils.h"
#include "core/short_path.h"
#include "core/system_folders.h"
#include "core/whole_file_replace.h"
#include "install/journal_writer.h"
#include "process/process_state.h"

String UpdatePath(bool add) {
  String file(GetBootDrive());
  file.Append(":\\autoexec.bat");
  // The open proves the file can be changed (and creates a missing one when adding).
  if (add) JournalInPlaceChange(file);
  DiskFile probe;
  int32_t disposition = add ? DiskFile::kOpenOrCreate : DiskFile::kOpenExisting;
  if (probe.Open(file, disposition) != kFileOpened) {
    return PathChangeReport(file, add, Process.InstallDir);
  }
  probe.Close();
  String text;
  String line = PathLine(ShortPath(Process.InstallDir));
  // A file that cannot be read or replaced is left whole, and the change is the user's to make.
  if (ReadFileToString(file, text) != kFileOpened) return PathChangeReport(file, add, Process.InstallDir);
  bool changed = add ? AddPathLine(text, line) : RemovePathLine(text, line);
  if (changed && !ReplaceWholeFile(file, text)) return PathChangeReport(file, add, Process.InstallDir);
  return String();
}
