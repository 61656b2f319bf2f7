// archive/stored_pieces_win32.cpp: the stored bytes from the program file and the volumes.
#include "archive/stored_pieces.h"

#include "archive/crc32c.h"
#include "archive/install_settings.h"
#include "archive/payload.h"
#include "archive/program_file.h"
#include "core/fatal.h"

// Serves one run of bytes from two places: ReadPiece takes the first part from the program file by
// offset, then turns to the VolumeReader, which is told that `first` bytes are already written and
// so counts on from there. Read passes each piece through both sums before the caller sees it, and
// Agree compares those sums with the recorded ones. A failure leaves its cause in
// programFileFailed or in the reader's outcome, where EndWithFailure looks for it.
StoredPieces::StoredPieces(const ArchiveHeader& header, int64_t first, FileDataPrompts& prompts,
                           bool checking)
    : fileStart(OwnPayload.payloadFileOffset + static_cast<int64_t>(header.dataStart)),
      first(first),
      volumes(header.dataSize, prompts, checking),
      reader(header.dataSize, static_cast<int32_t>(first), Settings.FirstVolumeTag,
             Settings.Integrity, volumes) {}

int32_t StoredPieces::Read(uint8_t* destination, int32_t n) {
  int32_t count = ReadPiece(destination, n);
  if (count <= 0) return count;
  checksum.Add(destination, count);
  hash = Crc32c(hash, destination, count);
  return count;
}

bool StoredPieces::Agree(const ArchiveHeader& header) const {
  return checksum.Value() == header.dataChecksum && hash == Settings.Integrity.dataHash;
}

void StoredPieces::EndWithFailure() const {
  if (programFileFailed) FatalError(kArchiveReadFailed);
  const AssemblyOutcome& outcome = reader.Outcome();
  // The size is judged right after opening, so Path() still names the volume concerned.
  if (outcome.code == kCodeVolumeSizeDiffers) CorruptArchiveIn(outcome.code, volumes.Path().Text());
  CorruptArchive(outcome.code);
}

int32_t StoredPieces::ReadPiece(uint8_t* destination, int32_t n) {
  if (offset < first) {
    // A piece stops at the border: with first 1000, offset 900 and n 256 it is 100 bytes, and the
    // next call goes to the volumes.
    int32_t count = first - offset < n ? static_cast<int32_t>(first - offset) : n;
    // Opened by the first read that needs it and kept open for the later ones.
    if (!file.IsOpen() && file.Open(OwnFileOpenedPath(), DiskFile::kReadExisting) != kFileOpened) {
      programFileFailed = true;
      return -1;
    }
    if (!file.ReadAt(static_cast<int32_t>(fileStart + offset), destination, count)) {
      programFileFailed = true;
      return -1;
    }
    offset += count;
    return count;
  }
  int32_t count = reader.Read(destination, n);
  // The reader returns 0 both at the end and on failure; only the code tells them apart.
  if (count == 0 && reader.Outcome().code != 0) return -1;
  return count;
}
