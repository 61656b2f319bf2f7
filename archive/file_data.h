// archive/file_data.h: the file-data stream: where its parts lie (the mapped payload, the program
// file behind it, the volume files "%s%d.XAR"), and the assembled, checked and unpacked stream
// that the file loop reads (the volume loop itself: archive/stream_assembly.h).
#ifndef ARCHIVE_FILE_DATA_H
#define ARCHIVE_FILE_DATA_H

#include <stdint.h>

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

// Unpacks the packed block of `length` bytes at `block` into `output` (allocated once at the
// declared size). False, `output` unspecified, when the block is not a valid packed block.
bool UnpackStream(const uint8_t* block, int32_t length, String& output);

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

// Assembles, checks and unpacks the stream (asking `prompts` for volumes as needed) with the
// progress steps, and sets PayloadCursor to its first FileEntry. Every failure ends the process:
// CorruptArchive 50, 55, 60, 89 or (with the integrity record) 91-93, or "Error code 2: failed to
// read archive data" when the program file cannot be read. Win32 only.
void LoadFileData(FileDataPrompts& prompts);

#endif
