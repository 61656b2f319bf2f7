// archive/file_data.h: the file-data stream: where its parts lie (the mapped payload, the program
// file behind it, the volume files "%s%d.XAR"), and the assembled, checked and unpacked stream
// that the file loop reads (the volume loop itself: archive/stream_assembly.h).
#ifndef ARCHIVE_FILE_DATA_H
#define ARCHIVE_FILE_DATA_H

#include <stdint.h>

#include "archive/extensions.h"
#include "archive/unpack.h"
#include "archive/file_entry_reader.h"
#include "core/string.h"

// CorruptArchive codes of the file data.
enum FileDataCode : int32_t {
  kCodeVolumeReadFailed = 50,
  kCodeDataChecksum = 55,
  kCodeUnpackFailed = 60,
  kCodeVolumeTooLarge = 89,  // a volume holds more bytes than the stream still misses
  kCodeDataSizeTooLarge = 90  // the stream must be put together, and DataSize is more than the
                              //   installer can hold
};

// The stream as the file loop reads it: in the mapped image, or in `buffer`, or (once unpacked) in
// `unpacked`. `start` points at its first byte. Process-wide, alive until the process ends.
struct FileDataStream {
  String buffer;    // the stored bytes when they are not used in place (DataSize of them)
  String unpacked;  // the unpacked stream
  const uint8_t* start = nullptr;
  int32_t length = 0;
};

extern FileDataStream FileData;

// The bytes of the stream that lie in the installer itself: PayloadEnd - DataStart in the image,
// or what follows PayloadFileOffset + DataStart in the program file of `ownFileSize` bytes when
// `outsideImage`. Never negative.
int64_t FirstPartAvailable(bool outsideImage, int32_t payloadEnd, int32_t dataStart,
                           int64_t ownFileSize, int64_t payloadFileOffset);

// The name of volume `number` (2, 3, ...): "%s%d.XAR" of the base name and the number.
String VolumeFileName(const String& baseName, int32_t number);

// The progress while volumes are read: (dataSize - missing) * 30 / dataSize + 5, in 64-bit
// arithmetic; 5 for a dataSize of 0.
int32_t VolumeLoadProgress(int32_t dataSize, int32_t missing);

// The prompt for volume `number` on drive `drive` (0 without a drive letter): message 26 formatted
// with both (MessageWith: shown as written when its conversions are not "%d" then "%c"), after
// message 30 and an empty line when the previous volume was refused.
String VolumePromptText(int32_t number, char drive, bool afterRefusal);

// Allocates `output` at the declared size of the packed block of `length` bytes at `block` and
// readies `decoder` to unpack it there. False when the block declares no valid size.
bool PrepareUnpack(const uint8_t* block, int32_t length, String& output, TokenDecoder& decoder);
// Unpacks the packed block into `output` (allocated once at the declared size). False, `output`
// unspecified, when the block is not a valid packed block.
bool UnpackStream(const uint8_t* block, int32_t length, String& output);

class FileDataPrompts;

// --- The stream through a ring (archive/ring_file_data_win32.cpp) ---
// An installer whose integrity record declares the packer's window is unpacked through a ring of
// that size while the file loop writes, its stored bytes read from the program file and the
// volumes in pieces: the memory stays that of the ring, however large the product. Data stored
// unpacked with the record pass through a ring of 2^kStoredRingLog2 bytes the same way. Every
// check of the stored bytes still comes first: a pass over them checks DataChecksum and the
// record's hash, then a second pass unpacks them. A file larger than the ring holds goes to the
// file loop in pieces (EntryDataSink).

// The windows the stub unpacks through a ring: 2^20 .. 2^26 bytes (a wider one takes the buffer
// of the whole stream).
const int32_t kMinStubRingLog2 = 20;
const int32_t kMaxStubRingLog2 = 26;
const int32_t kStoredRingLog2 = 24;

// The ring a stream is read through, as the log2 of its size: packed and not empty with the
// record's window within kMinStubRingLog2..kMaxStubRingLog2, or stored unpacked and not empty with
// the record (kStoredRingLog2). 0: the one buffer of the format.
int32_t RingWindowLog2(const IntegrityRecord& record, bool packed, int32_t dataSize);

// Where the file loop takes the data of an entry that the ring cannot hold whole, piece by piece
// in order as they are unpacked (before the entry's texts after its data are known).
class EntryDataSink {
 public:
  virtual void Take(const uint8_t* bytes, int32_t count) = 0;

 protected:
  ~EntryDataSink() {}
};

// The file loop's reading in the ring: the next FileEntry, whose data are `size` bytes; returns
// its code as ReadFileEntry. The entry borrows its data until the next call; data the ring cannot
// hold whole go to `sink` instead, and the entry's Data stays null (its Size set). Win32 only.
int32_t ReadRingEntry(uint32_t size, FileEntry& entry, EntryDataSink& sink);
// Starts the ring's first pass in a thread of its own, when the ring applies and every stored
// byte lies in the installer file, as soon as the settings are loaded: LoadFileData then waits
// for its outcome instead of reading them itself. Does nothing otherwise. Win32 only.
void StartCheckingFileData();
// Whether LoadFileData chose the ring. Win32 only.
bool ReadsThroughRing();
// LoadFileData's and FinishFileData's work when the ring applies: false (nothing done) when it
// does not. Win32 only.
bool LoadFileDataThroughRing(FileDataPrompts& prompts);
bool FinishFileDataThroughRing();

// The text of a program file that cannot be read: "Error code 2: failed to read archive data".
extern const char kArchiveReadFailed[];

// What the loading of the stream shows on the way, provided by the user interface above the format.
class FileDataPrompts {
 public:
  // Shows step message `number` at `percent`.
  virtual void ShowStep(int32_t number, int32_t percent) = 0;
  // Shows the volume prompt `text` (VolumePromptText); returns when the search goes on.
  virtual void AskForVolume(const String& text) = 0;

 protected:
  ~FileDataPrompts() {}
};

// Assembles and checks the stream (asking `prompts` for volumes as needed) with the progress
// steps, starts its unpacking, and sets PayloadCursor to its first FileEntry. Through the ring the
// volumes are read again while the files are written: `prompts` must live until FinishFileData. Every failure ends
// the process: CorruptArchive 50, 55, 89 or (with the integrity record) 91-93, or "Error code 2:
// failed to read archive data" when the program file cannot be read. Win32 only.
//
// A packed stream is unpacked by a thread of its own while the file loop writes the files already
// out (under wine the loop mostly waits for the server, so the two overlap); the loop asks for
// the bytes it reads next with AwaitFileData. Without the thread, AwaitFileData unpacks them.
void LoadFileData(FileDataPrompts& prompts);
// Returns once the first `count` bytes of the stream (at most all of it) are there. A stream that
// fails to unpack ends the process with CorruptArchive(60), after the files before the failure
// were written: every check of the stored bytes comes before the first write.
void AwaitFileData(int32_t count);
// AwaitFileData of the whole stream, then the stored bytes' buffer is given back.
void FinishFileData();

#endif
