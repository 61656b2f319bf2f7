// builder/installer_assembly.cpp: the order of assembly: settings, header, layout, section,
// volumes.
#include "builder/installer_assembly.h"

#include "builder/pe_writer.h"
#include "core/little_endian.h"

namespace {

SectionGeometry PlanGeometry(const std::vector<uint8_t>& stub, uint64_t dataStart) {
  SectionGeometry geometry;
  geometry.dataStart = dataStart;
  geometry.payloadFileOffset = PlanPayloadSection(stub, dataStart).fileOffset;
  // A section of one byte takes exactly one unit of the section alignment.
  geometry.sectionAlignment = PlanPayloadSection(stub, 1).rawSize;
  return geometry;
}

std::vector<std::vector<uint8_t>> CutVolumes(const uint8_t* data, const DataLayout& layout,
                                             uint32_t firstTag) {
  std::vector<std::vector<uint8_t>> volumes;
  uint32_t tag = firstTag;
  for (uint64_t length : layout.volumes) {
    std::vector<uint8_t> volume(4);
    StoreU32(volume.data(), tag++);
    volume.insert(volume.end(), data, data + length);
    data += length;
    volumes.push_back(std::move(volume));
  }
  return volumes;
}

}  // namespace

AssembledInstaller AssembleInstaller(const std::vector<uint8_t>& stub,
                                     const std::vector<uint8_t>& unpackedSettings,
                                     const FileData& data, const AssemblyOptions& options) {
  SealedSettings settings = SealSettings(unpackedSettings, options.packLevel);
  const std::vector<uint8_t>& stored = data.Stored();
  AssembledInstaller result;
  ArchiveHeaderFields& header = result.header;
  header.settingsKey = settings.key;
  header.dataSize = static_cast<uint32_t>(stored.size());
  header.dataChecksum = data.checksum;
  header.fileSizes = data.sizes;

  uint64_t dataStart = WriteArchiveHeader(header).size() + settings.block.size();
  SectionGeometry geometry = PlanGeometry(stub, dataStart);
  result.layout = PlanDataLayout(stored.size(), options.outsideImage, geometry, options.limits);

  const uint8_t* bytes = stored.data();
  std::vector<uint8_t> section =
      BuildPayloadSection(header, settings.block, bytes, result.layout.inSection);
  std::vector<uint8_t> overlay(bytes + result.layout.inSection,
                               bytes + result.layout.InInstaller());
  result.installer = AppendPayloadSection(stub, section, overlay);
  result.volumes =
      CutVolumes(bytes + result.layout.InInstaller(), result.layout, options.firstVolumeTag);

  PayloadPlacement placement = PlanPayloadSection(stub, section.size());
  result.payloadFileOffset = placement.fileOffset;
  header.settingsSize = static_cast<uint32_t>(settings.block.size());
  header.fileCount = static_cast<uint32_t>(header.fileSizes.size());
  header.payloadEnd = static_cast<uint32_t>(dataStart + result.layout.inSection);
  header.stubChecksum =
      LoadU32(result.installer.data() + placement.fileOffset + kStubChecksumOffset);
  return result;
}
