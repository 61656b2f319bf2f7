// install/entry_spool_win32.cpp: the spool's temporary file.
#include "install/entry_spool.h"

#include <windows.h>

#include "core/file_removal.h"
#include "install/journal_writer.h"

void EntrySpool::Take(const uint8_t* bytes, int32_t count) {
  if (!taken) {
    taken = true;
    FileError opened = file.Open(String(), DiskFile::kTemporary);
    path = file.Path();
    if (opened != kFileOpened) error = GetLastError() != 0 ? GetLastError() : ERROR_CANNOT_MAKE;
    if (!path.IsEmpty()) JournalNewFile(path);
  }
  if (error != 0) return;
  SetLastError(0);
  if (file.WriteBlock(bytes, count)) return;
  error = GetLastError() != 0 ? GetLastError() : ERROR_DISK_FULL;
  file.Close();
}

FileContent EntrySpool::Content(const FileEntry& entry) {
  FileContent content = BytesContent(entry.Data, entry.Size);
  if (!taken) return content;
  file.Close();
  content.data = nullptr;
  content.spool = &path;
  return content;
}

void EntrySpool::Discard() {
  file.Close();
  if (!path.IsEmpty()) RemoveFile(path, 0);
  path.Clear();
  taken = false;
  error = 0;
}
