// archive/stored_pieces.h: the stored file data in order, in pieces: the installer's part, read
// from the program file through a handle of its own (not through the mapped image, whose pages
// would stay in memory, nor the shared handle, so that a thread may read), then the volumes, each
// piece added to DataChecksum and the record's hash. Both passes of the ring read
// them (archive/ring_file_data_win32.cpp). Win32 only.
#ifndef ARCHIVE_STORED_PIECES_H
#define ARCHIVE_STORED_PIECES_H

#include <stdint.h>

#include "archive/archive_header.h"
#include "archive/file_data.h"
#include "archive/stream_assembly.h"
#include "archive/volume_files.h"
#include "core/checksum.h"
#include "core/disk_file.h"

class StoredPieces {
 public:
  // `first` of the stored bytes lie in the installer file. `checking`: the first pass, which
  // shows the volumes' progress.
  StoredPieces(const ArchiveHeader& header, int64_t first, FileDataPrompts& prompts, bool checking);
  StoredPieces(const StoredPieces&) = delete;
  StoredPieces& operator=(const StoredPieces&) = delete;

  // The next bytes, at most `n`; 0 once all are read; -1 when reading failed (then
  // EndWithFailure says why). Any thread may read, one at a time.
  int32_t Read(uint8_t* destination, int32_t n);
  // Whether the bytes read so far, all of them, agree with DataChecksum and the record's hash.
  bool Agree(const ArchiveHeader& header) const;
  // Ends the process for the failed read as the assembly of the whole stream does: "Error code 2"
  // for the program file, else CorruptArchive with the volume loop's code (93 naming the volume).
  [[noreturn]] void EndWithFailure() const;

 private:
  int32_t ReadPiece(uint8_t* destination, int32_t n);

  DiskFile file;
  int64_t fileStart;
  int64_t first;
  int64_t offset = 0;
  VolumeFiles volumes;
  VolumeReader<VolumeFiles> reader;
  PiecewiseChecksum checksum;
  uint32_t hash = 0;
  bool programFileFailed = false;
};

#endif
