// archive/file_data_win32.cpp: LoadFileData: the stream from the mapped payload, the program file
// and the volume files, the volume prompt, the checksums and the unpacking.
#include "archive/file_data.h"

#include <windows.h>

#include "archive/archive_header.h"
#include "archive/format.h"
#include "archive/install_settings.h"
#include "archive/payload.h"
#include "archive/program_file.h"
#include "archive/section_cursor.h"
#include "archive/stream_assembly.h"
#include "archive/volume_files.h"
#include "core/checksum.h"
#include "core/disk_file.h"
#include "core/fatal.h"
#include "core/own_path.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "process/message_pump.h"

namespace {

// The payload section as the loader mapped it (the exe is never relocated).
const uint8_t* SectionStart() {
  return reinterpret_cast<const uint8_t*>(GetModuleHandleA(nullptr)) + OwnPayload.payloadRva;
}

// Puts the stored bytes together; afterwards FileData.start and length designate them. With the
// integrity record a cut installer or a volume of the wrong size ends here, before any prompt.
void AssembleStream(const ArchiveHeader& header, FileDataPrompts& prompts) {
  bool outsideImage = Settings.DataOutsideImage != 0;
  int64_t available = FirstPartAvailable(outsideImage, header.payloadEnd, header.dataStart,
                                         ProgramFileSize(), OwnPayload.payloadFileOffset);
  // Checked before the buffer is asked for: a damaged size is a damaged installer, not a String
  // that overflows (no stream that large lies in the image either).
  if (header.dataSize > kMaxUnpackedSize) CorruptArchive(kCodeDataSizeTooLarge);
  int32_t code = 0;
  int64_t first = InstallerPartLength(Settings.Integrity, available, header.dataSize, code);
  if (code != 0) CorruptArchive(code);
  const uint8_t* inImage = SectionStart() + header.dataStart;
  FileData.length = header.dataSize;
  if (!outsideImage && first >= header.dataSize) {
    FileData.start = inImage;
    return;
  }
  FileData.buffer.Resize(header.dataSize);
  uint8_t* buffer = reinterpret_cast<uint8_t*>(FileData.buffer.Data());
  if (!outsideImage) {
    memcpy(buffer, inImage, static_cast<size_t>(first));
  } else if (!ReadProgramFile(OwnPayload.payloadFileOffset + header.dataStart, buffer,
                              static_cast<int32_t>(first))) {
    FatalError(kArchiveReadFailed);
  }
  VolumeFiles volumes(header.dataSize, prompts);
  AssemblyOutcome outcome = AssembleVolumes(buffer, header.dataSize, static_cast<int32_t>(first),
                                            Settings.FirstVolumeTag, Settings.Integrity, volumes);
  if (outcome.code == kCodeVolumeSizeDiffers) CorruptArchiveIn(outcome.code, volumes.Path().Text());
  if (outcome.code != 0) CorruptArchive(outcome.code);
  FileData.start = buffer;
}

// The unpacking beside the file loop: the thread decodes in steps of kUnpackStep, publishing each
// step's end; the loop waits only when it needs bytes not yet out, and only then does the thread
// signal, once the bytes waited for are out (each signal is a round trip to the server under
// wine). Both sides write their own count before reading the other's, through interlocked
// (fenced) operations, so a step published while the loop starts to wait is never missed.
struct BackgroundUnpack {
  bool active = false;  // a packed stream is being unpacked
  TokenDecoder decoder;
  int32_t expected = 0;
  HANDLE thread = nullptr;
  HANDLE stepDone = nullptr;  // set once the bytes the loop waits for are out (auto-reset)
  volatile LONG published = 0;
  volatile LONG failed = 0;
  volatile LONG wanted = 0;  // while the loop waits: the bytes out it waits for
};
BackgroundUnpack unpacking;

const int32_t kUnpackStep = 1 << 20;
// Once the loop has to wait, it waits for this much more than it asked for, so that the next
// entries are out already: each wait costs two round trips.
const int32_t kWaitAhead = 4 << 20;

LONG Published() { return InterlockedCompareExchange(&unpacking.published, 0, 0); }
bool UnpackFailed() { return InterlockedCompareExchange(&unpacking.failed, 0, 0) != 0; }

DWORD WINAPI UnpackThread(void*) {
  TokenDecoder& decoder = unpacking.decoder;
  for (;;) {
    bool decoded = decoder.DecodeUntil(decoder.Produced() + kUnpackStep);
    if (decoded) {
      InterlockedExchange(&unpacking.published, decoder.Produced());
    } else {
      InterlockedExchange(&unpacking.failed, 1);
    }
    bool last = !decoded || decoder.Produced() == unpacking.expected;
    LONG wanted = InterlockedCompareExchange(&unpacking.wanted, 0, 0);
    if (wanted != 0 && (last || decoder.Produced() >= wanted)) SetEvent(unpacking.stepDone);
    if (last) return 0;
  }
}

void StartUnpacking(FileDataPrompts& prompts) {
  prompts.ShowStep(29, 40);
  unpacking.published = 0;
  unpacking.failed = 0;
  unpacking.wanted = 0;
  if (!PrepareUnpack(FileData.start, FileData.length, FileData.unpacked, unpacking.decoder)) {
    CorruptArchive(kCodeUnpackFailed);
  }
  unpacking.active = true;
  unpacking.expected = FileData.unpacked.Length();
  unpacking.stepDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (unpacking.stepDone != nullptr) {
    unpacking.thread = CreateThread(nullptr, 0, UnpackThread, nullptr, 0, nullptr);
  }
  FileData.start = reinterpret_cast<const uint8_t*>(FileData.unpacked.Data());
  FileData.length = unpacking.expected;
  WaitStepTime(Settings.MinimumStepTime);
}

}  // namespace

void LoadFileData(FileDataPrompts& prompts) {
  prompts.ShowStep(8, 2);
  if (LoadFileDataThroughRing(prompts)) return;
  const ArchiveHeader& header = OwnArchiveHeader;
  AssembleStream(header, prompts);
  WaitStepTime(Settings.MinimumStepTime);
  prompts.ShowStep(62, 36);
  if (Checksum(FileData.start, FileData.length) != header.dataChecksum) {
    CorruptArchive(kCodeDataChecksum);
  }
  int32_t code = CheckRecordedHash(Settings.Integrity, FileData.start, FileData.length);
  if (code != 0) CorruptArchive(code);
  WaitStepTime(Settings.MinimumStepTime);
  if (Settings.ProductFlags.Has(kFlagPackedFileData) && header.dataSize != 0) StartUnpacking(prompts);
  PayloadCursor.Reset(FileData.start, FileData.length);
}

void AwaitFileData(int32_t count) {
  if (!unpacking.active) return;
  if (count > unpacking.expected) count = unpacking.expected;
  if (unpacking.thread == nullptr) {
    if (!unpacking.decoder.DecodeUntil(count)) CorruptArchive(kCodeUnpackFailed);
    return;
  }
  if (Published() >= count) return;
  // Woken once the bytes it needs and kWaitAhead more are out (after the first entry's), or the
  // unpacking has ended.
  InterlockedExchange(&unpacking.wanted, Published() > 0 ? count + kWaitAhead : count);
  while (Published() < count && !UnpackFailed()) {
    WaitForSingleObject(unpacking.stepDone, INFINITE);
  }
  InterlockedExchange(&unpacking.wanted, 0);
  if (Published() < count) CorruptArchive(kCodeUnpackFailed);
}

void FinishFileData() {
  if (FinishFileDataThroughRing() || !unpacking.active) return;
  AwaitFileData(unpacking.expected);
  if (unpacking.thread != nullptr) {
    WaitForSingleObject(unpacking.thread, INFINITE);
    CloseHandle(unpacking.thread);
  }
  if (unpacking.stepDone != nullptr) CloseHandle(unpacking.stepDone);
  unpacking.active = false;
  unpacking.thread = nullptr;
  unpacking.stepDone = nullptr;
  // The stored bytes are not read again; give their buffer back to the address space.
  FileData.buffer.Clear();
}
