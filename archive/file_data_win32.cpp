// archive/file_data_win32.cpp: LoadFileData: the stream from the mapped payload, the program file
// and the volume files, the volume prompt, the checksum and the unpacking.
#include "archive/file_data.h"

#include <windows.h>

#include "archive/archive_header.h"
#include "archive/format.h"
#include "archive/install_settings.h"
#include "archive/payload.h"
#include "archive/program_file.h"
#include "archive/section_cursor.h"
#include "core/checksum.h"
#include "core/disk_file.h"
#include "core/fatal.h"
#include "core/own_path.h"
#include "core/path_text.h"
#include "process/message_pump.h"

namespace {

const char kArchiveReadFailed[] = "Error code 2: failed to read archive data";

// The stream's bytes in a buffer of exactly DataSize bytes, filled part after part.
class StreamAssembly {
 public:
  explicit StreamAssembly(int32_t dataSize) : size(dataSize), written(0) {
    FileData.buffer.Resize(dataSize);
  }
  uint8_t* WritePosition() { return reinterpret_cast<uint8_t*>(FileData.buffer.Data()) + written; }
  int32_t Missing() const { return size - written; }
  // Counts `n` more bytes as written; the caller never writes more than Missing().
  void Advance(int32_t n) { written += n; }

 private:
  int32_t size;
  int32_t written;
};

// The payload section as the loader mapped it (the exe is never relocated).
const uint8_t* SectionStart() {
  return reinterpret_cast<const uint8_t*>(GetModuleHandleA(nullptr)) + OwnPayload.payloadRva;
}

// Opens volume `number` at `path`, asking until it is there and carries `expectedTag`; returns its
// size with the position after the tag. A volume longer than `missing` ends with code 89.
int32_t OpenVolume(DiskFile& volume, const String& path, int32_t number, uint32_t expectedTag,
                   int32_t missing, FileDataPrompts& prompts) {
  for (int32_t attempt = 0;;) {
    if (attempt != 0) prompts.AskForVolume(VolumePromptText(number, DriveLetter(path), attempt > 1));
    if (volume.Open(path, DiskFile::kReadExisting) != kFileOpened) {
      ++attempt;
      continue;
    }
    int32_t size = volume.Size();
    uint32_t tag = 0;
    bool tagRead = size > kVolumeTagSize && volume.ReadBlock(&tag, kVolumeTagSize);
    VolumeVerdict verdict = CheckVolume(size, tagRead, tag, expectedTag, missing);
    if (verdict == kVolumeAccepted) return size;
    if (verdict == kVolumeTooLarge) CorruptArchive(kCodeVolumeTooLarge);
    volume.Close();
    attempt = 2;
  }
}

void ReadVolumes(StreamAssembly& stream, int32_t dataSize, FileDataPrompts& prompts) {
  uint32_t expectedTag = Settings.FirstVolumeTag;
  for (int32_t number = 2; stream.Missing() > 0; ++number, ++expectedTag) {
    SetProgress(VolumeLoadProgress(dataSize, stream.Missing()));
    String path = JoinOwnDirectory(VolumeFileName(Settings.VolumeBaseName, number));
    DiskFile volume;
    int32_t size = OpenVolume(volume, path, number, expectedTag, stream.Missing(), prompts);
    int32_t bytes = size - kVolumeTagSize;
    if (!volume.ReadBlock(stream.WritePosition(), bytes)) CorruptArchive(kCodeVolumeReadFailed);
    stream.Advance(bytes);
  }
}

// Puts the stored bytes together; afterwards FileData.start and length designate them.
void AssembleStream(const ArchiveHeader& header, FileDataPrompts& prompts) {
  bool outsideImage = Settings.DataOutsideImage != 0;
  int64_t available = FirstPartAvailable(outsideImage, header.payloadEnd, header.dataStart,
                                         ProgramFileSize(), OwnPayload.payloadFileOffset);
  const uint8_t* inImage = SectionStart() + header.dataStart;
  FileData.length = header.dataSize;
  if (!outsideImage && available >= header.dataSize) {
    FileData.start = inImage;
    return;
  }
  // Checked before the buffer is asked for: a damaged size is a damaged installer, not a String
  // that overflows.
  if (header.dataSize > kMaxUnpackedSize) CorruptArchive(kCodeDataSizeTooLarge);
  StreamAssembly stream(header.dataSize);
  int32_t first = available < header.dataSize ? static_cast<int32_t>(available) : header.dataSize;
  if (!outsideImage) {
    memcpy(stream.WritePosition(), inImage, static_cast<size_t>(first));
  } else if (!ReadProgramFile(OwnPayload.payloadFileOffset + header.dataStart,
                              stream.WritePosition(), first)) {
    FatalError(kArchiveReadFailed);
  }
  stream.Advance(first);
  ReadVolumes(stream, header.dataSize, prompts);
  FileData.start = reinterpret_cast<const uint8_t*>(FileData.buffer.Data());
}

void UnpackFileData(FileDataPrompts& prompts) {
  prompts.ShowStep(29, 40);
  if (!UnpackStream(FileData.start, FileData.length, FileData.unpacked)) {
    CorruptArchive(kCodeUnpackFailed);
  }
  // The stored bytes are not read again; give their buffer back to the address space.
  FileData.buffer.Clear();
  FileData.start = reinterpret_cast<const uint8_t*>(FileData.unpacked.Data());
  FileData.length = FileData.unpacked.Length();
  WaitStepTime(Settings.MinimumStepTime);
}

}  // namespace

void LoadFileData(FileDataPrompts& prompts) {
  prompts.ShowStep(8, 2);
  const ArchiveHeader& header = OwnArchiveHeader;
  AssembleStream(header, prompts);
  WaitStepTime(Settings.MinimumStepTime);
  prompts.ShowStep(62, 36);
  if (Checksum(FileData.start, FileData.length) != header.dataChecksum) {
    CorruptArchive(kCodeDataChecksum);
  }
  WaitStepTime(Settings.MinimumStepTime);
  if (Settings.ProductFlags.Has(kFlagPackedFileData) && header.dataSize != 0) UnpackFileData(prompts);
  PayloadCursor.Reset(FileData.start, FileData.length);
}
