// archive/ring_file_data_win32.cpp: the file-data stream through a ring: the pass that checks the
// stored bytes, the pass that unpacks them (or copies them, stored unpacked) while the file loop
// reads its entries, and the checks of the second pass at its end.
#include "archive/file_data.h"

#include <windows.h>

#include "archive/archive_header.h"
#include "archive/crc32c.h"
#include "archive/format.h"
#include "archive/install_settings.h"
#include "archive/payload.h"
#include "archive/program_file.h"
#include "archive/ring_unpack.h"
#include "archive/section_cursor.h"
#include "archive/stream_assembly.h"
#include "archive/volume_files.h"
#include "core/checksum.h"
#include "core/fatal.h"
#include "process/message_pump.h"

namespace {

// The stored bytes in order: the installer's part, read from the program file (not through the
// mapped image, whose pages would stay in memory), then the volumes. Every failure ends the
// process as the assembly of the whole stream does.
class StoredPieces {
 public:
  // `checking`: the first pass, which shows the volumes' progress.
  StoredPieces(const ArchiveHeader& header, int64_t first, FileDataPrompts& prompts, bool checking)
      : fileStart(OwnPayload.payloadFileOffset + static_cast<int64_t>(header.dataStart)),
        first(first),
        volumes(header.dataSize, prompts, checking),
        reader(header.dataSize, static_cast<int32_t>(first), Settings.FirstVolumeTag,
               Settings.Integrity, volumes) {}

  // The next bytes, at most `n`; 0 once all are read. Each piece goes into the checksum and hash.
  int32_t Read(uint8_t* destination, int32_t n) {
    int32_t count = ReadPiece(destination, n);
    checksum.Add(destination, count);
    hash = Crc32c(hash, destination, count);
    return count;
  }
  // Whether the bytes read so far, all of them, agree with DataChecksum and the record's hash.
  bool Agree(const ArchiveHeader& header) const {
    return checksum.Value() == header.dataChecksum && hash == Settings.Integrity.dataHash;
  }

 private:
  int32_t ReadPiece(uint8_t* destination, int32_t n) {
    if (offset < first) {
      int32_t count = first - offset < n ? static_cast<int32_t>(first - offset) : n;
      if (!ReadProgramFile(fileStart + offset, destination, count)) FatalError(kArchiveReadFailed);
      offset += count;
      return count;
    }
    int32_t count = reader.Read(destination, n);
    const AssemblyOutcome& outcome = reader.Outcome();
    if (count == 0 && outcome.code == kCodeVolumeSizeDiffers)
      CorruptArchiveIn(outcome.code, volumes.Path().Text());
    if (count == 0 && outcome.code != 0) CorruptArchive(outcome.code);
    return count;
  }

  int64_t fileStart;
  int64_t first;
  int64_t offset = 0;
  VolumeFiles volumes;
  VolumeReader<VolumeFiles> reader;
  PiecewiseChecksum checksum;
  uint32_t hash = 0;
};

const int32_t kInputSize = 1 << 20;
// Room for an entry's texts: as in the one-buffer path an entry is first read with this much
// beyond its data, then with kLongTextRoom (at most the ring); longer texts fail as running past
// the stream (88).
const int64_t kEntryTextRoom = 64 * 1024;
const int64_t kLongTextRoom = 1 << 20;

// The second pass: the ring, the decoder, the stored bytes it reads and the entry taken out of the
// ring. Alive from LoadRingFileData to FinishRingFileData.
struct RingPass {
  bool active = false;
  String ring;
  String input;
  String entry;  // the entry being read, copied out of the ring whole (the largest file and
                 // kLongTextRoom)
  RingDecoder* decoder = nullptr;
  StoredPieces* pieces = nullptr;
};
RingPass ringPass;

// Unpacks until `limit` bytes are out (or the stream's end, or the ring is full), feeding the
// decoder the stored bytes it asks for. A stream that fails to unpack ends the process with 60.
void UnpackThrough(int64_t limit) {
  RingDecoder& decoder = *ringPass.decoder;
  for (;;) {
    RingProgress progress = decoder.Decode(limit);
    if (progress == kRingFailed) CorruptArchive(kCodeUnpackFailed);
    if (progress != kRingNeedsInput) return;
    int32_t room = 0;
    uint8_t* space = decoder.InputSpace(room);
    int32_t count = ringPass.pieces->Read(space, room);
    decoder.InputAdded(count, count == 0);
  }
}

// The first pass: every stored byte read once, DataChecksum and the record's hash checked before
// anything is unpacked or written.
void CheckStoredBytes(const ArchiveHeader& header, int64_t first, FileDataPrompts& prompts) {
  StoredPieces pieces(header, first, prompts, true);
  String buffer;
  buffer.Resize(kInputSize);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(buffer.Data());
  while (pieces.Read(bytes, kInputSize) > 0) {
  }
  WaitStepTime(Settings.MinimumStepTime);
  prompts.ShowStep(62, 36);
  if (!pieces.Agree(header)) CorruptArchive(kCodeDataChecksum);
  WaitStepTime(Settings.MinimumStepTime);
}

void LoadRingFileData(const ArchiveHeader& header, int32_t windowLog2, bool packed,
                      uint32_t largestFile, FileDataPrompts& prompts) {
  int64_t available = FirstPartAvailable(Settings.DataOutsideImage != 0, header.payloadEnd,
                                         header.dataStart, ProgramFileSize(),
                                         OwnPayload.payloadFileOffset);
  // As with the one buffer: no packed block of a size the stub unpacks is stored in more bytes
  // (data stored unpacked may fill all that DataSize can say).
  if (packed && header.dataSize > kMaxUnpackedSize) CorruptArchive(kCodeDataSizeTooLarge);
  int32_t code = 0;
  int64_t first = InstallerPartLength(Settings.Integrity, available, header.dataSize, code);
  if (code != 0) CorruptArchive(code);
  CheckStoredBytes(header, first, prompts);

  if (packed) prompts.ShowStep(29, 40);
  ringPass.ring.Resize(int32_t(1) << windowLog2);
  ringPass.input.Resize(kInputSize);
  int64_t entryRoom = static_cast<int64_t>(largestFile) + kLongTextRoom;
  ringPass.entry.Resize(static_cast<int32_t>(entryRoom < ringPass.ring.Length() ? entryRoom : ringPass.ring.Length()));
  uint8_t* ring = reinterpret_cast<uint8_t*>(ringPass.ring.Data());
  uint8_t* input = reinterpret_cast<uint8_t*>(ringPass.input.Data());
  ringPass.decoder =
      packed ? new RingDecoder(ring, windowLog2, input, kInputSize)
             : new RingDecoder(RingDecoder::Stored(ring, windowLog2, input, kInputSize, header.dataSize));
  ringPass.pieces = new StoredPieces(header, first, prompts, false);
  ringPass.active = true;
  UnpackThrough(0);  // a packed block's header: a size it cannot declare fails here
  FileData.start = nullptr;
  FileData.length = 0;
  PayloadCursor.Reset(nullptr, 0);
  WaitStepTime(Settings.MinimumStepTime);
}

// The rest of the stream after the last entry is unpacked as well, and the rest of the stored
// bytes read: the second pass must have read the same bytes the first one checked.
void FinishRingFileData() {
  RingDecoder& decoder = *ringPass.decoder;
  while (decoder.Produced() < decoder.Expected()) {
    UnpackThrough(decoder.Expected());
    decoder.Consume(decoder.Produced() - decoder.Consumed());
  }
  uint8_t* bytes = reinterpret_cast<uint8_t*>(ringPass.entry.Data());
  while (ringPass.pieces->Read(bytes, ringPass.entry.Length()) > 0) {
  }
  if (!ringPass.pieces->Agree(OwnArchiveHeader)) CorruptArchive(kCodeDataChecksum);
  delete ringPass.pieces;
  delete ringPass.decoder;
  ringPass.pieces = nullptr;
  ringPass.decoder = nullptr;
  ringPass.ring.Clear();
  ringPass.input.Clear();
  ringPass.entry.Clear();
  ringPass.active = false;
}

// Copies the next `room` unread bytes (fewer at the stream's end, at most the entry buffer) out of
// the ring into the entry buffer, unpacking them first, for `cursor` to read; returns how many.
int64_t CopyAhead(int64_t room, SectionCursor& cursor) {
  RingDecoder& decoder = *ringPass.decoder;
  int64_t count = room;
  if (count > ringPass.entry.Length()) count = ringPass.entry.Length();
  if (count > decoder.Expected() - decoder.Consumed()) count = decoder.Expected() - decoder.Consumed();
  UnpackThrough(decoder.Consumed() + count);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(ringPass.entry.Data());
  decoder.CopyUnread(bytes, count);
  cursor.Reset(bytes, static_cast<int32_t>(count));
  return count;
}

// An entry whose data the ring cannot hold together with its texts: its head out of the ring, the
// data handed to `sink` piece by piece as they are unpacked, with their checksum, then the texts.
int32_t ReadEntryInPieces(uint32_t size, FileEntry& entry, EntryDataSink& sink) {
  RingDecoder& decoder = *ringPass.decoder;
  entry = FileEntry();
  SectionCursor cursor;
  CopyAhead(kLongTextRoom, cursor);
  int32_t code = ReadFileEntryHead(cursor, size, entry);
  if (code != kEntryRead) return code;
  decoder.Consume(cursor.Offset());
  PiecewiseChecksum checksum;
  for (int64_t left = size; left > 0;) {
    if (decoder.Produced() == decoder.Consumed()) {
      UnpackThrough(decoder.Consumed() + left);
      if (decoder.Produced() == decoder.Consumed()) return kCodeEntryPastStream;
    }
    int64_t piece = 0;
    const uint8_t* bytes = decoder.UnreadPiece(piece);
    if (piece > left) piece = left;
    checksum.Add(bytes, static_cast<int32_t>(piece));
    sink.Take(bytes, static_cast<int32_t>(piece));
    decoder.Consume(piece);
    left -= piece;
  }
  CopyAhead(kLongTextRoom, cursor);
  code = ReadFileEntryTail(cursor, checksum.Value(), entry);
  if (code == kEntryRead) decoder.Consume(cursor.Offset());
  return code;
}

}  // namespace

bool ReadsThroughRing() { return ringPass.active; }

// Loads the stream through the ring when the archive allows it; false leaves it to the one buffer.
bool LoadFileDataThroughRing(FileDataPrompts& prompts) {
  const ArchiveHeader& header = OwnArchiveHeader;
  bool packed = Settings.ProductFlags.Has(kFlagPackedFileData);
  int32_t windowLog2 = RingWindowLog2(Settings.Integrity, packed, header.dataSize);
  if (windowLog2 == 0) return false;
  uint32_t largest = 0;
  for (int32_t i = 0; i < header.fileCount; ++i) {
    if (header.FileSize(i) > largest) largest = header.FileSize(i);
  }
  LoadRingFileData(header, windowLog2, packed, largest, prompts);
  return true;
}

bool FinishFileDataThroughRing() {
  if (!ringPass.active) return false;
  FinishRingFileData();
  return true;
}

int32_t ReadRingEntry(uint32_t size, FileEntry& entry, EntryDataSink& sink) {
  if (static_cast<int64_t>(size) + kLongTextRoom > ringPass.entry.Length()) {
    return ReadEntryInPieces(size, entry, sink);
  }
  RingDecoder& decoder = *ringPass.decoder;
  int32_t code = kCodeEntryPastStream;
  for (int64_t room : {kEntryTextRoom, kLongTextRoom}) {
    SectionCursor cursor;
    int64_t count = CopyAhead(static_cast<int64_t>(size) + room, cursor);
    entry = FileEntry();
    code = ReadFileEntry(cursor, size, entry);
    if (code == kEntryRead) decoder.Consume(cursor.Offset());
    if (code != kCodeEntryPastStream || count == decoder.Expected() - decoder.Consumed()) return code;
  }
  return code;
}
