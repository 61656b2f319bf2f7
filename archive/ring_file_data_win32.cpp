// archive/ring_file_data_win32.cpp: the file-data stream through a ring: the pass that checks the
// stored bytes, the pass that unpacks them (or copies them, stored unpacked) while the file loop
// reads its entries (archive/ring_stream.h), and the checks of the second pass at its end.
#include "archive/file_data.h"

#include <windows.h>

#include "archive/archive_header.h"
#include "archive/format.h"
#include "archive/install_settings.h"
#include "archive/payload.h"
#include "archive/program_file.h"
#include "archive/ring_stream.h"
#include "archive/section_cursor.h"
#include "archive/stored_pieces.h"
#include "core/checksum.h"
#include "core/fatal.h"
#include "process/message_pump.h"

namespace {

const int32_t kCheckPiece = 1 << 20;
// Room for an entry's texts: as in the one-buffer path an entry is first read with this much
// beyond its data, then with kLongTextRoom (at most the ring); longer texts fail as running past
// the stream (88).
const int64_t kEntryTextRoom = 64 * 1024;
const int64_t kLongTextRoom = 1 << 20;
const int64_t kTextRooms[] = {kEntryTextRoom, kLongTextRoom};  // a constant table, not a written list

// The second pass: the ring and the entry taken out of it. Alive from LoadRingFileData to
// FinishRingFileData.
struct RingPass {
  RingStream* stream = nullptr;
  String entry;  // the entry being read, copied out of the ring whole (the largest file and
                 // kLongTextRoom, at most the ring)
};
RingPass ringPass;

// The stored bytes that lie in the installer file, by the record; 0 with `code` set when the
// record's sizes do not hold.
int64_t InstallerPart(const ArchiveHeader& header, int32_t& code) {
  int64_t available = FirstPartAvailable(Settings.DataOutsideImage != 0, header.payloadEnd,
                                         header.dataStart, ProgramFileSize(),
                                         OwnPayload.payloadFileOffset);
  return InstallerPartLength(Settings.Integrity, available, header.dataSize, code);
}

// Reads every stored byte; returns the last read's result (0: all read, -1: failed).
int32_t ReadAllPieces(StoredPieces& pieces) {
  String buffer;
  buffer.Resize(kCheckPiece);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(buffer.Data());
  int32_t count = 0;
  while ((count = pieces.Read(bytes, kCheckPiece)) > 0) {
  }
  return count;
}

// The early check has no volumes to show or ask for.
class NoPrompts : public FileDataPrompts {
 public:
  void ShowStep(int32_t, int32_t) override {}
  void AskForVolume(const String&) override {}
};

// The first pass started by StartCheckingFileData in a thread of its own.
struct EarlyCheck {
  HANDLE thread = nullptr;
  StoredPieces* pieces = nullptr;
  int32_t result = 0;  // ReadAllPieces's
};
EarlyCheck earlyCheck;

DWORD WINAPI EarlyCheckThread(void*) {
  earlyCheck.result = ReadAllPieces(*earlyCheck.pieces);
  return 0;
}

// The first pass: every stored byte read once (or the early check's reading awaited),
// DataChecksum and the record's hash checked before anything is unpacked or written.
void CheckStoredBytes(const ArchiveHeader& header, int64_t first, FileDataPrompts& prompts) {
  StoredPieces* pieces = earlyCheck.pieces;
  int32_t result = 0;
  if (earlyCheck.thread != nullptr) {
    WaitForSingleObject(earlyCheck.thread, INFINITE);
    CloseHandle(earlyCheck.thread);
    result = earlyCheck.result;
  } else {
    pieces = new StoredPieces(header, first, prompts, true);
    result = ReadAllPieces(*pieces);
  }
  earlyCheck = EarlyCheck();
  if (result < 0) pieces->EndWithFailure();
  WaitStepTime(Settings.MinimumStepTime);
  prompts.ShowStep(62, 36);
  bool agree = pieces->Agree(header);
  delete pieces;
  if (!agree) CorruptArchive(kCodeDataChecksum);
  WaitStepTime(Settings.MinimumStepTime);
}

void LoadRingFileData(const ArchiveHeader& header, int32_t windowLog2, bool packed,
                      uint32_t largestFile, FileDataPrompts& prompts) {
  // As with the one buffer: no packed block of a size the stub unpacks is stored in more bytes
  // (data stored unpacked may fill all that DataSize can say).
  if (packed && header.dataSize > kMaxUnpackedSize) CorruptArchive(kCodeDataSizeTooLarge);
  int32_t code = 0;
  int64_t first = InstallerPart(header, code);
  if (code != 0) CorruptArchive(code);
  CheckStoredBytes(header, first, prompts);

  if (packed) prompts.ShowStep(29, 40);
  // Volumes may have to be asked for again, by the window's thread: then the loop unpacks itself.
  bool threaded = Settings.Integrity.volumeCount == 0;
  ringPass.stream = new RingStream(new StoredPieces(header, first, prompts, false), windowLog2,
                                   packed, header.dataSize, threaded);
  int64_t entryRoom = static_cast<int64_t>(largestFile) + kLongTextRoom;
  int64_t window = ringPass.stream->Window();
  ringPass.entry.Resize(static_cast<int32_t>(entryRoom < window ? entryRoom : window));
  FileData.start = nullptr;
  FileData.length = 0;
  PayloadCursor.Reset(nullptr, 0);
  WaitStepTime(Settings.MinimumStepTime);
}

// The rest of the stream after the last entry is unpacked as well, and the rest of the stored
// bytes read: the second pass must have read the same bytes the first one checked.
void FinishRingFileData() {
  if (!ringPass.stream->Finish(OwnArchiveHeader)) CorruptArchive(kCodeDataChecksum);
  delete ringPass.stream;
  ringPass.stream = nullptr;
  ringPass.entry.Clear();
}

// Copies the next `room` unread bytes (fewer at the stream's end, at most the entry buffer) out of
// the ring into the entry buffer, once they are out, for `cursor` to read; returns how many.
int64_t CopyAhead(int64_t room, SectionCursor& cursor) {
  RingStream& stream = *ringPass.stream;
  int64_t count = room;
  if (count > ringPass.entry.Length()) count = ringPass.entry.Length();
  if (count > stream.Expected() - stream.Taken()) count = stream.Expected() - stream.Taken();
  stream.Await(stream.Taken() + count);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(ringPass.entry.Data());
  stream.CopyOut(bytes, count);
  cursor.Reset(bytes, static_cast<int32_t>(count));
  return count;
}

// An entry whose data the ring cannot hold together with its texts: its head out of the ring, the
// data handed to `sink` piece by piece as they are unpacked, with their checksum, then the texts.
int32_t ReadEntryInPieces(uint32_t size, FileEntry& entry, EntryDataSink& sink) {
  RingStream& stream = *ringPass.stream;
  entry = FileEntry();
  SectionCursor cursor;
  CopyAhead(kLongTextRoom, cursor);
  int32_t code = ReadFileEntryHead(cursor, size, entry);
  if (code != kEntryRead) return code;
  stream.Take(cursor.Offset());
  PiecewiseChecksum checksum;
  for (int64_t left = size; left > 0;) {
    if (stream.Taken() == stream.Expected()) return kCodeEntryPastStream;
    stream.Await(stream.Taken() + 1);
    int64_t piece = 0;
    const uint8_t* bytes = stream.Piece(piece);
    if (piece > left) piece = left;
    checksum.Add(bytes, static_cast<int32_t>(piece));
    sink.Take(bytes, static_cast<int32_t>(piece));
    stream.Take(piece);
    left -= piece;
  }
  CopyAhead(kLongTextRoom, cursor);
  code = ReadFileEntryTail(cursor, checksum.Value(), entry);
  if (code == kEntryRead) stream.Take(cursor.Offset());
  return code;
}

}  // namespace

bool ReadsThroughRing() { return ringPass.stream != nullptr; }

void StartCheckingFileData() {
  const ArchiveHeader& header = OwnArchiveHeader;
  bool packed = Settings.ProductFlags.Has(kFlagPackedFileData);
  if (earlyCheck.thread != nullptr || RingWindowLog2(Settings.Integrity, packed, header.dataSize) == 0 ||
      Settings.Integrity.volumeCount != 0 || (packed && header.dataSize > kMaxUnpackedSize)) {
    return;
  }
  int32_t code = 0;
  int64_t first = InstallerPart(header, code);
  if (code != 0) return;  // LoadFileData reports it
  // The prompts live as long as the process (made here once, since a global object with virtual
  // functions would be initialised data).
  earlyCheck.pieces = new StoredPieces(header, first, *new NoPrompts, true);
  earlyCheck.thread = CreateThread(nullptr, 0, EarlyCheckThread, nullptr, 0, nullptr);
  if (earlyCheck.thread != nullptr) return;
  delete earlyCheck.pieces;
  earlyCheck.pieces = nullptr;
}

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
  if (ringPass.stream == nullptr) return false;
  FinishRingFileData();
  return true;
}

int32_t ReadRingEntry(uint32_t size, FileEntry& entry, EntryDataSink& sink) {
  if (static_cast<int64_t>(size) + kLongTextRoom > ringPass.entry.Length()) {
    return ReadEntryInPieces(size, entry, sink);
  }
  RingStream& stream = *ringPass.stream;
  int32_t code = kCodeEntryPastStream;
  for (int64_t room : kTextRooms) {
    SectionCursor cursor;
    int64_t count = CopyAhead(static_cast<int64_t>(size) + room, cursor);
    entry = FileEntry();
    code = ReadFileEntry(cursor, size, entry);
    if (code == kEntryRead) stream.Take(cursor.Offset());
    if (code != kCodeEntryPastStream || count == stream.Expected() - stream.Taken()) return code;
  }
  return code;
}
