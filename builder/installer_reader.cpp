// builder/installer_reader.cpp: the read-back of an installer, stage by stage as the stub reads it.
#include "builder/installer_reader.h"

#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>

#include "archive/crc32c.h"
#include "archive/extensions.h"
#include "archive/file_data.h"
#include "archive/format.h"
#include "archive/product_flags.h"
#include "archive/program_file.h"
#include "archive/scramble.h"
#include "archive/section_cursor.h"
#include "archive/settings_format.h"
#include "archive/settings_reader.h"
#include "archive/signature_fields.h"
#include "archive/stream_assembly.h"
#include "archive/uninstaller_image.h"
#include "archive/unpack.h"
#include "core/checksum.h"
#include "builder/host_paths.h"
#include "core/little_endian.h"

// Reads an installer back into an InstallerReadBack: the payload section, the archive header, the
// settings, the bytes before the payload, the file data and last the file entries. ReadInstaller
// runs the stages in that order, and each returns an empty string or the text of the fault that
// ends the reading. Later stages rely on what earlier ones stored in the result, such as the
// location, the header and the parsed settings. They also share the one file opened by
// OpenProgramFile: volumes are read through it too, after which the installer is opened again.
VolumeLocator VolumesBeside(const std::string& installerPath) {
  size_t slash = LastSeparator(installerPath);
  std::string directory =
      slash == std::string::npos ? std::string() : installerPath.substr(0, slash + 1);
  return [directory](int32_t, const std::string& fileName) { return directory + fileName; };
}

namespace {

// What each CorruptArchive code of the reader stages means.
const char* CodeMeaning(int32_t code) {
  // Codes that need values from the reading, such as a volume's number or size, are not listed
  // here and give an empty text; their callers pass Corrupt a text of their own.
  switch (code) {
    case kCodePayloadPointerZero: return "the payload entry's pointer to raw data is zero";
    case kCodePayloadSeekFailed: return "the payload's raw data cannot be reached";
    case kCodeBadMagic: return "the archive header's Magic is wrong";
    case kCodeBadSettingsSize: return "SettingsSize lies outside 1..52,428,799";
    case kCodeNegativeFileCount: return "FileCount is negative";
    case kCodeFileSizeTooLarge: return "an entry of FileSizes is above 0x40000000";
    case kCodeNegativeDataSize: return "DataSize is negative";
    case kCodeStubUnreadable: return "the bytes before the payload cannot be read";
    case kCodeStubChecksum:
      return "the checksum of the bytes before the payload differs from StubChecksum";
    case kCodeBadPeOffset: return "the PE header offset lies outside 64..4096";
    case kCodeBadSectionCount: return "the section count lies outside 4..99";
    case kCodeNegativePayloadEnd: return "PayloadEnd is negative";
    case kCodeWordPastSection: return "a header word runs past the end of the section";
    case kCodeTextPastSection: return "a text runs past the end of the section";
    case kCodeBytesPastSection: return "the settings block runs past the end of the section";
    case kCodePayloadEndOutside:
      return "PayloadEnd lies before DataStart or past the end of the section";
    case kCodeSectionTableUnreadable: return "the section table runs past the end of the file";
    case kCodePayloadOutsideImage: return "the payload section does not lie inside the image";
    case kCodeSectionTableOutsideStub:
      return "the section table does not lie inside the bytes before the payload";
    case kCodeStepTimeTooLong: return "MinimumStepTime is above 9999";
    case kCodeVolumeNameBlank: return "VolumeBaseName is blank";
    case kCodeBadPatchOffset: return "UninstallerPatchOffset lies outside the installer file";
    case kCodeTooManyLicensePages: return "there are more than 20 licence pages";
    case kCodeSettingsChecksum:
      return "the unpacked settings block's checksum differs from SettingsKey";
    case kCodeTooManyReadmePages: return "there are more than 20 read-me pages";
    case kCodeBadLanguageCount: return "LanguageCount lies outside 1..100";
    case kCodeBadMessageCount: return "MessageCount lies outside 1..10000";
    case kCodeBadTrailer: return "the settings block's trailer is wrong";
    case kCodeTooManyAssociations: return "there are more than 10000 file associations";
    case kCodeTooManyUninstallValues: return "there are more than 10000 uninstall values";
    case kCodeTooManyDeletions: return "there are more than 1001 file deletions";
    case kCodeBitmapTooLarge: return "BitmapSize is above 100";
    case kCodeSettingsUnpack: return "the settings block cannot be unpacked";
    case kCodeTooManyShortcuts: return "there are more than 10000 extra shortcuts";
    case kCodeBlobPastBlock: return "a blob runs past the end of the settings block";
    default: return "";
  }
}

// A text in `what` replaces the standard meaning of the code, so a caller can name the file and
// the sizes involved.
std::string Corrupt(int32_t code, const std::string& what = std::string()) {
  return "CorruptArchive " + std::to_string(code) + ": " +
         (what.empty() ? CodeMeaning(code) : what);
}

// Copies by length and not up to a terminator, so zero bytes inside binary blocks are kept.
std::vector<uint8_t> Bytes(const String& text) {
  const uint8_t* data = reinterpret_cast<const uint8_t*>(text.Data());
  return std::vector<uint8_t>(data, data + text.Length());
}

// The PE walk and the section's bytes as the loader maps them.
std::string ReadSection(InstallerReadBack& result) {
  int32_t errorNumber = 0;
  String errorText;
  if (!OpenProgramFile(result.path.c_str(), errorNumber, errorText)) {
    return "cannot open " + result.path + ": " + errorText.Text();
  }
  // Fills result.location, on which the later stages base their file offsets. A missing section
  // has a code of its own and is reported as an absent archive, not as a corrupt one.
  int32_t code = LocatePayloadInFile(result.location);
  if (code == kNoPayloadSection)
    return "there is no installation archive present (no \".xaru\" section)";
  if (code != 0) return Corrupt(code);
  uint8_t word[4];
  if (!ReadProgramFile(result.location.headerOffset + kPeSizeOfImage, word, 4))
    return Corrupt(kCodeBadPeOffset);
  result.sizeOfImage = LoadU32(word);
  // The mapped length can differ from the raw size, so both are compared with the file's length
  // below. The sums are made in 64 bits: an offset of 0x400 plus a size of 0xFFFFFC00 would wrap
  // to 0 in 32 bits and pass.
  int32_t mapped = MappedPayloadLength(result.location, result.sizeOfImage);
  if (mapped < 0) return Corrupt(kCodePayloadOutsideImage);
  // The loader refuses an image whose last section's raw data, padding included, runs past the
  // file's end.
  if (result.location.payloadFileOffset + static_cast<int64_t>(result.location.payloadRawSize) >
      result.location.ownFileSize) {
    return "the payload section's raw data (" + std::to_string(result.location.payloadRawSize) +
           " bytes) runs past the end of the file: the installer is cut short";
  }
  // Checked before the section's buffer is made, so a damaged size allocates nothing.
  if (result.location.payloadFileOffset + static_cast<int64_t>(mapped) >
      result.location.ownFileSize) {
    return "the payload section's raw data runs past the end of the file";
  }
  // Holds the section from its first byte, because header positions such as DataStart count from
  // there.
  result.section.assign(static_cast<size_t>(mapped), 0);
  if (!ReadProgramFile(result.location.payloadFileOffset, result.section.data(), mapped)) {
    return "the payload section's raw data cannot be read";
  }
  return std::string();
}

std::string ReadHeader(InstallerReadBack& result) {
  SectionCursor cursor;
  cursor.Reset(result.section.data(), static_cast<int32_t>(result.section.size()));
  int32_t code = ParseArchiveHeader(cursor, result.header);
  // A version that is too new has its own result and is reported with the version number, not as a
  // CorruptArchive code.
  if (code == kHeaderVersionTooNew) {
    return "BuilderVersion " + std::to_string(result.header.builderVersion) +
           " is newer than the stub reads";
  }
  if (code != kHeaderValid) return Corrupt(code);
  // Kept as a plain vector for ReadEntries, which needs the sizes to divide the file data into
  // entries.
  for (int32_t i = 0; i < result.header.fileCount; ++i)
    result.fileSizes.push_back(result.header.FileSize(i));
  return std::string();
}

std::string ReadSettings(InstallerReadBack& result) {
  String block = result.header.settingsBlock;
  // The block is unscrambled before it is unpacked. The same SettingsKey serves twice: as the key
  // here, and in ParseSettingsBlock as the checksum the unpacked block must have.
  Unscramble(block, result.header.settingsKey);
  if (!Unpack(block)) return Corrupt(kCodeSettingsUnpack);
  // The bytes and the checksum are taken before ParseSettingsBlock, which receives the block as an
  // rvalue and may empty it. They are stored even when the parse then fails.
  result.settingsBlock = Bytes(block);
  result.settingsChecksum = Checksum(block.Data(), block.Length());
  int32_t code = ParseSettingsBlock(static_cast<String&&>(block), result.header.settingsKey,
                                    result.location.ownFileSize, result.settings, result.messages);
  return code == 0 ? std::string() : Corrupt(code);
}

std::string ReadUninstallerImage(InstallerReadBack& result) {
  String before;
  // The bytes before the payload run from the start of the file to the section's raw data, so the
  // payload's file offset is also their length.
  int64_t stubLength = result.location.payloadFileOffset;
  if (stubLength > result.location.ownFileSize) return Corrupt(kCodeStubUnreadable);
  before.Resize(static_cast<int32_t>(stubLength));
  if (!ReadProgramFile(0, before.Data(), before.Length())) return Corrupt(kCodeStubUnreadable);
  // The signature fields must be read before the next call clears them in the same buffer. The
  // checksum is taken after the clearing, so it does not depend on the values signing puts into
  // these fields.
  result.signature = ReadSignatureFields(before.Data(), before.Length(), result.location.headerOffset);
  ClearSignatureFields(before.Data(), before.Length(), result.location.headerOffset);
  result.stubChecksum = Checksum(before.Data(), before.Length());
  // The flag comes from the settings, so this stage cannot run before ReadSettings.
  bool checkStub = result.settings.ProductFlags.Has(kFlagCheckStub);
  int32_t code = AssembleUninstallerImage(result.location, result.header.stubChecksum, checkStub,
                                          result.uninstallerImage);
  return code == 0 ? std::string() : Corrupt(code);
}

// The part of the file data the installer file holds: in the section, or from the file; with the
// integrity record exactly the bytes it gives the installer.
std::string ReadInstallerPart(InstallerReadBack& result) {
  const ArchiveHeader& header = result.header;
  const PayloadLocation& location = result.location;
  bool outsideImage = result.settings.DataOutsideImage != 0;
  // The number of file data bytes this file can supply. It depends on where the data lie, which is
  // why PayloadEnd, DataStart and the file's length are all passed.
  int64_t available = FirstPartAvailable(outsideImage, header.payloadEnd, header.dataStart,
                                         location.ownFileSize, location.payloadFileOffset);
  int32_t code = 0;
  const IntegrityRecord& record = result.settings.Integrity;
  // Settles how many of the available bytes are the installer's own part. `length` may be used
  // only once both tests of `code` below have passed.
  uint64_t length = static_cast<uint64_t>(
      InstallerPartLength(record, available, header.dataSize, code));
  if (code == kCodeInstallerShort) {
    return Corrupt(code, "the installer file is cut short: it holds " + std::to_string(available) +
                             " of its " + std::to_string(record.installerBytes) +
                             " bytes of file data");
  }
  if (code != 0) {
    return Corrupt(code, "the integrity record's sizes do not add up to DataSize");
  }
  // Data in the image were already read with the section, so they are copied from its buffer and
  // the file is not read again.
  if (!outsideImage) {
    const uint8_t* start = result.section.data() + header.dataStart;
    result.storedData.assign(start, start + length);
    result.dataInSection = length;
    return std::string();
  }
  result.storedData.resize(length);
  // DataStart counts from the start of the section, so the payload's file offset is added: 0x400
  // and a DataStart of 0x100 give a read at 0x500. The part is read in one piece, across the end
  // of the section's raw data.
  int64_t offset = static_cast<int64_t>(location.payloadFileOffset) + header.dataStart;
  if (!ReadProgramFile(offset, result.storedData.data(), static_cast<int32_t>(length))) {
    return "Error code 2: failed to read archive data";
  }
  // Splits the part at the end of the raw data. With a raw size of 1000, a DataStart of 200 and a
  // length of 3000, 800 bytes lie in the section and 2200 after it; with a length of 500, all 500
  // lie in it.
  uint64_t inSection = location.payloadRawSize - static_cast<uint64_t>(header.dataStart);
  result.dataInSection = std::min(length, inSection);
  result.dataAfterSection = length - result.dataInSection;
  return std::string();
}

// The volume files the locator names, opened with the program file's reader; the reader never asks
// again, so the first problem ends the reading with its reason.
class LocatedVolumes {
 public:
  void NextVolume(int32_t, int32_t) {}
  // Keeps references to the locator, the base name and the list of volumes, so these must outlive
  // the object. ReadVolumes passes result.volumes, which is how the findings reach the caller.
  LocatedVolumes(const VolumeLocator& locate, const String& baseName, uint32_t firstTag,
                 std::vector<VolumeReadBack>& volumes)
      : locate(locate), baseName(baseName), firstTag(firstTag), volumes(volumes) {}

  VolumeOpening Open(int32_t number, int64_t& size) {
    String name = VolumeFileName(baseName, number);
    // A volume gets one entry however often it is opened in a row. The entry is made before the
    // file is touched, so a missing volume is listed too and GaveUpOn can name it.
    if (volumes.empty() || volumes.back().number != number) {
      VolumeReadBack volume;
      volume.number = number;
      // Tags count up from the first volume: volume 2 must carry firstTag, volume 4 firstTag + 2.
      // The sum is unsigned and wraps past the largest value.
      volume.expectedTag = firstTag + static_cast<uint32_t>(number - 2);
      volume.path = locate(number, name.Text());
      volumes.push_back(volume);
    }
    VolumeReadBack& volume = volumes.back();
    struct stat info;
    // Asked before the open, so a folder under the volume's name is reported as such and not as a
    // missing file.
    if (stat(volume.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return kVolumeIsFolder;
    int32_t errorNumber = 0;
    String errorText;
    if (!OpenProgramFile(volume.path.c_str(), errorNumber, errorText)) return kVolumeAbsent;
    // `size` is the whole file with its 4 tag bytes, while dataBytes leaves them out. A file of 4
    // bytes or fewer counts as holding no data, which also keeps the subtraction from wrapping.
    size = ProgramFileSize();
    volume.fileSize = static_cast<uint64_t>(size);
    volume.dataBytes = volume.fileSize > 4 ? volume.fileSize - 4 : 0;
    // Each opening starts again at the tag, because Read continues from this position.
    position = 0;
    return kVolumeOpened;
  }
  bool Read(void* destination, int32_t n) {
    if (!ReadProgramFile(position, destination, n)) return false;
    // The first read of a volume begins with its tag. It is noted here so that GaveUpOn can show
    // it beside the expected one.
    if (position == 0 && n >= 4) volumes.back().tag = LoadU32(destination);
    position += n;
    return true;
  }
  void Close() {}
  // Answering false makes the assembly give up where an interactive source could ask for the
  // volume again. The problem is kept because ReadVolumes needs it to word the fault.
  bool LookAgain(int32_t, VolumeProblem found, int32_t) {
    problem = found;
    return false;
  }

  VolumeProblem problem = kProblemAbsent;

 private:
  const VolumeLocator& locate;
  const String& baseName;
  uint32_t firstTag;
  std::vector<VolumeReadBack>& volumes;
  // Offset of the next byte to read in the open volume; it moves only after a successful read.
  int64_t position = 0;
};

// Why the reading stopped at `volume`, the volume the source gave up on.
std::string GaveUpOn(const VolumeReadBack& volume, VolumeProblem problem) {
  std::string number = "volume " + std::to_string(volume.number);
  switch (problem) {
    case kProblemFolder: return number + " is a folder: " + volume.path;
    case kProblemHeld: return number + " is held open by another program: " + volume.path;
    // One problem stands for both a volume that is too small and one with a wrong tag, so the
    // message names both possibilities.
    case kProblemWrong:
      return "the installer refuses volume " + volume.path + ": it is 4 bytes or smaller, or " +
             "its tag " + std::to_string(volume.tag) + " is not " +
             std::to_string(volume.expectedTag);
    default: return number + " is missing: " + volume.path;
  }
}

// A volume that holds another number of bytes than the integrity record gives it.
std::string WrongSize(const VolumeReadBack& volume, int64_t recorded) {
  // Called when the sizes are known to differ, so whatever is not shorter is too long.
  bool shorter = static_cast<int64_t>(volume.dataBytes) < recorded;
  return Corrupt(kCodeVolumeSizeDiffers,
                 "volume " + std::to_string(volume.number) + " (" + volume.path + ") is " +
                     (shorter ? "cut short" : "too long") + ": it holds " +
                     std::to_string(volume.dataBytes) + " of its " + std::to_string(recorded) +
                     " bytes of file data");
}

std::string ReadVolumes(InstallerReadBack& result, const VolumeLocator& locate) {
  int32_t dataSize = result.header.dataSize;
  // The bytes ReadInstallerPart took from the installer. When they already make up DataSize, no
  // volume is looked for.
  int32_t written = static_cast<int32_t>(result.storedData.size());
  if (written >= dataSize) return std::string();
  // Grown to the full size at once; the bytes already read stay in front and the volumes fill the
  // rest. With a DataSize of 1000 and 600 bytes read, they supply bytes 600 to 999.
  result.storedData.resize(static_cast<size_t>(dataSize));
  const InstallSettings& settings = result.settings;
  LocatedVolumes volumes(locate, settings.VolumeBaseName, settings.FirstVolumeTag, result.volumes);
  AssemblyOutcome outcome = AssembleVolumes(result.storedData.data(), dataSize, written,
                                            settings.FirstVolumeTag, settings.Integrity, volumes);
  int32_t errorNumber = 0;
  String errorText;
  // The volumes were opened through the same reader as the installer, so the installer is made the
  // open file again before the outcome is looked at.
  OpenProgramFile(result.path.c_str(), errorNumber, errorText);
  // Tested before the codes: giving up is reported apart from them. The last entry of
  // result.volumes is the volume that Open was asked for last.
  if (outcome.gaveUp) return GaveUpOn(result.volumes.back(), volumes.problem);
  switch (outcome.code) {
    case 0: return std::string();
    case kCodeVolumeTooLarge:
      return Corrupt(kCodeVolumeTooLarge, "volume " + result.volumes.back().path +
                                              " holds more bytes than the file data still misses");
    case kCodeVolumeSizeDiffers:
      return WrongSize(result.volumes.back(),
                       RecordedVolumeBytes(settings.Integrity, dataSize, outcome.volume));
    case kCodeBeyondRecordedVolumes:
      return Corrupt(outcome.code, "the file data needs volume " + std::to_string(outcome.volume) +
                                       ", past the " + std::to_string(settings.Integrity.volumeCount) +
                                       " the integrity record counts");
    default: return Corrupt(outcome.code, "a volume read failed");
  }
}

// The builder makes every volume but the last of one size: when the volume after the last one is
// asked for, a volume between the first and the last that is smaller than the first was cut short,
// and it is named instead.
std::string ShortVolumeFault(const InstallerReadBack& result, const std::string& fault) {
  const std::vector<VolumeReadBack>& volumes = result.volumes;
  // Recognises the fault by the words GaveUpOn uses for an absent volume, so the two texts must be
  // changed together. Other faults pass through unchanged.
  if (fault.find(" is missing") == std::string::npos) return fault;
  // Skips the first volume, which is the measure, the last entry, which is the missing one, and
  // the entry before it, which may rightly be smaller. With volumes 2 to 6 listed and 6 missing,
  // volumes 3 and 4 are compared with volume 2. Writing i + 2 avoids a subtraction that would wrap
  // for short lists.
  for (size_t i = 1; i + 2 < volumes.size(); ++i) {
    if (volumes[i].fileSize >= volumes.front().fileSize) continue;
    return "volume " + std::to_string(volumes[i].number) + " is cut short: " + volumes[i].path +
           " holds " + std::to_string(volumes[i].fileSize) + " bytes, the volumes before it " +
           std::to_string(volumes.front().fileSize);
  }
  // With a single entry the first volume itself is missing, so no volume before it can be to
  // blame.
  if (volumes.size() < 2) return fault;
  return fault + " (or a volume before it is cut short)";
}

std::string ReadFileData(InstallerReadBack& result, const VolumeLocator& locate) {
  std::string fault = ReadInstallerPart(result);
  // The volumes continue where the installer's part ends, so they are read only when that part was
  // read without a fault.
  if (fault.empty()) fault = ReadVolumes(result, locate);
  // Without the record a cut volume shows only as a missing one after the last: guess which.
  if (!fault.empty()) return result.settings.Integrity.present ? fault : ShortVolumeFault(result, fault);
  result.dataChecksum =
      Checksum(result.storedData.data(), static_cast<int32_t>(result.storedData.size()));
  if (result.dataChecksum != result.header.dataChecksum) {
    return Corrupt(kCodeDataChecksum, "the file data's checksum differs from DataChecksum");
  }
  // Calculated whether or not the settings hold a record, so the caller gets the hash either way;
  // dataHashed tells that it is set.
  result.dataHash = Crc32c(0, result.storedData.data(), static_cast<int64_t>(result.storedData.size()));
  result.dataHashed = true;
  // Reached only when the checksum agreed, so a difference here is one the checksum did not show.
  if (CheckRecordedHash(result.settings.Integrity, result.storedData.data(),
                        static_cast<int32_t>(result.storedData.size())) != 0) {
    return Corrupt(kCodeDataChecksum,
                   "the file data's hash differs from the integrity record's (bytes moved)");
  }
  // Data stored unpacked are complete at this point, and an empty run is not given to the
  // unpacker. `packed` keeps its earlier value in both cases.
  if (!result.settings.ProductFlags.Has(kFlagPackedFileData) || result.storedData.empty()) {
    return std::string();
  }
  String unpacked;
  if (!UnpackStream(result.storedData.data(), static_cast<int32_t>(result.storedData.size()),
                    unpacked)) {
    return Corrupt(kCodeUnpackFailed, "the file data cannot be unpacked");
  }
  // Set only after unpacking has succeeded, so a failed attempt does not mark the result as
  // packed.
  result.packed = true;
  result.unpacked = Bytes(unpacked);
  return std::string();
}

std::string ReadEntries(InstallerReadBack& result) {
  // Needs ReadFileData to have finished, and pairs the stream with the file sizes that ReadHeader
  // collected.
  const std::vector<uint8_t>& stream = result.Stream();
  return ReadFileTable(stream.data(), static_cast<int32_t>(stream.size()),
                       result.fileSizes, result.entries);
}

}  // namespace

namespace {

// Closes the program file however the reading ends, an exception included (Windows removes no
// file that is open, and the build removes its outputs after a failure).
struct ProgramFileCloser {
  ~ProgramFileCloser() { CloseProgramFile(); }
};

}  // namespace

std::string ReadInstaller(const std::string& path, const VolumeLocator& volumes,
                          InstallerReadBack& result) {
  // Declared before the first stage opens the file, so every way out of this function closes it.
  ProgramFileCloser closer;
  // Stored first because ReadSection opens the installer by this path and ReadVolumes opens it
  // again.
  result.path = path;
  std::string fault = ReadSection(result);
  if (fault.empty()) fault = ReadHeader(result);
  if (fault.empty()) fault = ReadSettings(result);
  if (fault.empty()) fault = ReadUninstallerImage(result);
  if (fault.empty()) fault = ReadFileData(result, volumes);
  if (fault.empty()) fault = ReadEntries(result);
  // True only when every stage passed. After a fault the result still holds what the earlier
  // stages read, so callers must look at `complete` or the returned text before relying on the
  // rest.
  result.complete = fault.empty();
  return fault;
}
