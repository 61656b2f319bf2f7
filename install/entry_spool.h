// install/entry_spool.h: the data of a file that the unpacking ring cannot hold whole, written to
// a temporary file as they are unpacked: where the file goes, and whether it is placed at all,
// depends on the entry's texts after its data. The writer then copies it from there in pieces.
#ifndef INSTALL_ENTRY_SPOOL_H
#define INSTALL_ENTRY_SPOOL_H

#include <stdint.h>

#include "archive/file_data.h"
#include "archive/file_entry_reader.h"
#include "core/disk_file.h"
#include "core/string.h"
#include "install/file_content.h"

class EntrySpool : public EntryDataSink {
 public:
  EntrySpool() = default;
  EntrySpool(const EntrySpool&) = delete;
  EntrySpool& operator=(const EntrySpool&) = delete;
  ~EntrySpool() { Discard(); }

  // The first piece makes the temporary file (recorded in the run's journal, so an installation
  // killed meanwhile leaves none behind); a failure is kept for Failed and the rest is dropped.
  void Take(const uint8_t* bytes, int32_t count) override;
  // Whether the entry's data went to the spool.
  bool Holds() const { return taken; }
  // The system's error when the spool could not be written (0: it was).
  uint32_t Failed() const { return error; }
  // The content of `entry`: its bytes in the stream, or the spool once it holds them (closed).
  FileContent Content(const FileEntry& entry);
  // Removes the temporary file; the spool is empty again.
  void Discard();

 private:
  DiskFile file;
  String path;
  bool taken = false;
  uint32_t error = 0;
};

#endif
