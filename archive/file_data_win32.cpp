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
#include "core/checksum.h"
#include "core/disk_file.h"
#include "core/fatal.h"
#include "core/own_path.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "process/message_pump.h"

namespace {

const char kArchiveReadFailed[] = "Error code 2: failed to read archive data";

// The payload section as the loader mapped it (the exe is never relocated).
const uint8_t* SectionStart() {
  return reinterpret_cast<const uint8_t*>(GetModuleHandleA(nullptr)) + OwnPayload.payloadRva;
}

// The volume files beside the installer, asked for with the volume prompt (message 26, after
// message 30 once a volume was refused), which also says why a file that is there cannot be used.
class VolumeFiles {
 public:
  VolumeFiles(int32_t dataSize, FileDataPrompts& prompts) : dataSize(dataSize), prompts(prompts) {}
  void NextVolume(int32_t, int32_t missing) {
    SetProgress(VolumeLoadProgress(dataSize, missing));
  }
  VolumeOpening Open(int32_t number, int64_t& size) {
    path = JoinOwnDirectory(VolumeFileName(Settings.VolumeBaseName, number));
    FileError error = file.Open(path, DiskFile::kReadExisting);
    if (error == kFileOpened) {
      size = file.Size();
      return kVolumeOpened;
    }
    if (error == kFileLocked) return kVolumeHeld;
    DWORD attributes = GetFileAttributesA(path.Text());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return kVolumeIsFolder;
    return kVolumeAbsent;
  }
  bool Read(void* destination, int32_t n) { return file.ReadBlock(destination, n); }
  void Close() { file.Close(); }
  // The prompt returns when the search goes on (the user may also end the installation there).
  bool LookAgain(int32_t number, VolumeProblem problem, int32_t attempt) {
    String text = VolumePromptText(number, DriveLetter(path), attempt > 1);
    if (problem == kProblemHeld || problem == kProblemFolder) {
      uint32_t reason = problem == kProblemHeld ? ERROR_SHARING_VIOLATION : ERROR_DIRECTORY;
      text.AppendFormat("\r\n\r\n%s\r\n%s", path.Text(), SystemErrorText(reason).Text());
    }
    prompts.AskForVolume(text);
    return true;
  }
  const String& Path() const { return path; }

 private:
  int32_t dataSize;
  FileDataPrompts& prompts;
  DiskFile file;
  String path;
};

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
  int32_t code = CheckRecordedHash(Settings.Integrity, FileData.start, FileData.length);
  if (code != 0) CorruptArchive(code);
  WaitStepTime(Settings.MinimumStepTime);
  if (Settings.ProductFlags.Has(kFlagPackedFileData) && header.dataSize != 0) UnpackFileData(prompts);
  PayloadCursor.Reset(FileData.start, FileData.length);
}
