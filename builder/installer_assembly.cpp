// builder/installer_assembly.cpp: the order of assembly: settings, header, layout, section,
// volumes.
#include "builder/installer_assembly.h"

#include <algorithm>
#include <stdexcept>

#include "builder/pe_writer.h"
#include "core/little_endian.h"

namespace {

// Joins a stub, an unpacked settings block and the stored file data into the bytes of an installer
// and its volumes. Where the data start depends on the sealed settings' length, and the settings
// may themselves record how the data are divided, so the assembly seals and plans in a loop until
// both agree. Only then are the data cut, in order, into payload section, overlay and volumes.
SectionGeometry PlanGeometry(const std::vector<uint8_t>& stub, uint64_t dataStart) {
  SectionGeometry geometry;
  geometry.dataStart = dataStart;
  geometry.payloadFileOffset = PlanPayloadSection(stub, dataStart).fileOffset;
  // A section of one byte takes exactly one unit of the section alignment.
  geometry.sectionAlignment = PlanPayloadSection(stub, 1).rawSize;
  return geometry;
}

std::vector<VolumeFile> CutVolumes(const uint8_t* data, const DataLayout& layout,
                                   uint32_t firstTag) {
  std::vector<VolumeFile> volumes;
  uint32_t tag = firstTag;
  for (uint64_t length : layout.volumes) {
    VolumeFile volume;
    StoreU32(volume.tag, tag++);
    volume.data = {data, length};
    data += length;
    volumes.push_back(volume);
  }
  return volumes;
}

// The record of `layout` for the stored data hashed to `hash`, packed with matches reaching back
// at most 2^windowLog2 bytes (0: not packed).
IntegrityRecord RecordOf(const DataLayout& layout, uint32_t hash, uint8_t windowLog2) {
  IntegrityRecord record;
  record.present = true;
  record.dataHash = hash;
  record.windowLog2 = windowLog2;
  record.installerBytes = static_cast<uint32_t>(layout.InInstaller());
  record.volumeCount = static_cast<uint16_t>(layout.volumes.size());
  record.volumeBytes = layout.volumes.empty() ? 0 : static_cast<uint32_t>(layout.volumes[0]);
  return record;
}

// The hash is left out because RecordOf is handed the record's own hash; only the sizes can move
// between rounds.
bool SameSizes(const IntegrityRecord& a, const IntegrityRecord& b) {
  return a.installerBytes == b.installerBytes && a.volumeBytes == b.volumeBytes &&
         a.volumeCount == b.volumeCount;
}

const int kMaxSealingRounds = 8;

}  // namespace

AssembledInstaller AssembleInstaller(const std::vector<uint8_t>& stub,
                                     const std::vector<uint8_t>& unpackedSettings,
                                     const FileData& data, const AssemblyOptions& options) {
  const std::vector<uint8_t>& stored = data.Stored();
  AssembledInstaller result;
  result.settingsBlock = unpackedSettings;
  bool recorded = options.integrityRecordOffset != AssemblyOptions::kNoIntegrityRecord;
  if (recorded && options.integrityRecordOffset + kIntegrityRecordSize > unpackedSettings.size())
    throw std::invalid_argument("the settings block has no room for the integrity record");
  IntegrityRecord record;
  record.present = recorded;
  record.dataHash = data.storedHash;
  record.windowLog2 = data.windowLog2;
  ArchiveHeaderFields& header = result.header;
  header.dataSize = static_cast<uint32_t>(stored.size());
  header.dataChecksum = data.checksum;
  header.fileSizes = data.sizes;
  SealedSettings settings{{}, 0};
  uint64_t dataStart = 0;
  // The record's sizes change the packed settings' length, which moves the data and so the sizes:
  // the layout is planned for the longest settings seen so far (a shorter block leaves a few bytes
  // of the installer unused), so the plan only grows and settles instead of flipping between two.
  uint64_t plannedStart = 0;
  for (int round = 0;; ++round) {
    if (recorded)
      StoreIntegrityRecord(record, result.settingsBlock.data() + options.integrityRecordOffset);
    settings = SealSettings(result.settingsBlock, options.packLevel);
    header.settingsKey = settings.key;
    dataStart = WriteArchiveHeader(header).size() + settings.block.size();
    plannedStart = std::max(plannedStart, dataStart);
    SectionGeometry geometry = PlanGeometry(stub, plannedStart);
    result.layout = PlanDataLayout(stored.size(), options.outsideImage, geometry, options.limits);
    if (!recorded) break;
    IntegrityRecord planned = RecordOf(result.layout, record.dataHash, record.windowLog2);
    if (SameSizes(planned, record)) break;
    if (round == kMaxSealingRounds)
      throw std::runtime_error("the integrity record's sizes do not settle; change a volume size");
    record = planned;
  }
  if (recorded) result.integrity = record;
  // Planned for longer settings than these: the part in the installer stays, its split follows
  // the settings' real end (outside the image the data must follow them without a gap).
  if (plannedStart != dataStart)
    SplitInstallerPart(result.layout, options.outsideImage, PlanGeometry(stub, dataStart));

  const uint8_t* bytes = stored.data();
  std::vector<uint8_t> section =
      BuildPayloadSection(header, settings.block, bytes, result.layout.inSection);
  result.head = AppendPayloadSection(stub, section);
  result.afterSection = {bytes + result.layout.inSection, result.layout.afterSection};
  result.volumes =
      CutVolumes(bytes + result.layout.InInstaller(), result.layout, options.firstVolumeTag);

  PayloadPlacement placement = PlanPayloadSection(stub, section.size());
  result.payloadFileOffset = placement.fileOffset;
  header.settingsSize = static_cast<uint32_t>(settings.block.size());
  header.fileCount = static_cast<uint32_t>(header.fileSizes.size());
  header.payloadEnd = static_cast<uint32_t>(dataStart + result.layout.inSection);
  header.stubChecksum =
      LoadU32(result.head.data() + placement.fileOffset + kStubChecksumOffset);
  return result;
}

void AssembledInstaller::ForgetData() {
  afterSection = {nullptr, 0};
  for (VolumeFile& volume : volumes) volume.data = {nullptr, 0};
}

std::vector<uint8_t> AssembledInstaller::InstallerBytes() const {
  std::vector<uint8_t> bytes(head);
  bytes.insert(bytes.end(), afterSection.bytes, afterSection.bytes + afterSection.length);
  return bytes;
}
