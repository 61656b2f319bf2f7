// builder/data_layout.cpp: the division of the file data between the section, the file after it and
// the volumes, so that the stub's reader finds every byte exactly once.
#include "builder/data_layout.h"

#include <stdexcept>
#include <string>

#include "archive/format.h"

namespace {

// Divides the file data into what the installer can hold under its limit and what spills into
// volumes. PlanDataLayout takes the room from InstallerRoom, lets SplitInstallerPart place the
// installer's share, and hands the remainder to SplitIntoVolumes. The parts always add up to the
// data size. Rounding up here needs a nonzero alignment.
uint64_t AlignUp(uint64_t value, uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// The most data bytes the installer file may hold under its limit.
uint64_t InstallerRoom(bool outsideImage, const SectionGeometry& geometry, uint64_t installerSize) {
  uint64_t smallest =
      geometry.payloadFileOffset + AlignUp(geometry.dataStart, geometry.sectionAlignment);
  // This check also keeps the unsigned subtractions below from wrapping.
  if (installerSize < smallest) {
    throw LayoutError(
        "an installer of at most " + std::to_string(installerSize) +
            " bytes cannot hold the stub, the archive header and the settings; it needs at least " +
            std::to_string(smallest) + " bytes",
        "installer_size");
  }
  uint64_t fileRoom = installerSize - geometry.payloadFileOffset;
  if (outsideImage) return fileRoom - geometry.dataStart;
  // Inside the image the section grows in whole alignment steps, so a partial step is lost: with
  // 0x2400 bytes of file room, alignment 0x1000 and dataStart 0x200, 0x1E00 remain, against 0x2200
  // outside.
  return fileRoom / geometry.sectionAlignment * geometry.sectionAlignment - geometry.dataStart;
}

std::vector<uint64_t> SplitIntoVolumes(uint64_t rest, uint64_t volumeSize) {
  std::vector<uint64_t> volumes;
  if (rest == 0) return volumes;
  if (volumeSize == 0) return {rest};
  if (volumeSize <= static_cast<uint64_t>(kVolumeTagSize)) {
    throw LayoutError("a volume of " + std::to_string(volumeSize) +
                          " bytes holds no data: a volume file must be larger than its 4-byte tag",
                      "size");
  }
  // At least 1 after the check above, so the division is sound. With 100 data bytes per volume,
  // 250 bytes make 100, 100 and 50.
  uint64_t perVolume = volumeSize - kVolumeTagSize;
  uint64_t count = (rest + perVolume - 1) / perVolume;
  if (count > kMaxVolumeCount) {
    throw LayoutError("the file data would need " + std::to_string(count) + " volumes of " +
                          std::to_string(volumeSize) + " bytes; at most " +
                          std::to_string(kMaxVolumeCount) + " are made",
                      "size");
  }
  // Strictly greater, so an exact multiple ends with a full volume, not an empty one.
  for (; rest > perVolume; rest -= perVolume) volumes.push_back(perVolume);
  volumes.push_back(rest);
  return volumes;
}

}  // namespace

// Keeps the installer's total and moves only the border within it, so it can be repeated when the
// geometry changes.
void SplitInstallerPart(DataLayout& layout, bool outsideImage, const SectionGeometry& geometry) {
  if (!outsideImage) return;
  // The data first fills the section's padding, then continues after its raw data.
  uint64_t inInstaller = layout.InInstaller();
  uint64_t padding = AlignUp(geometry.dataStart, geometry.sectionAlignment) - geometry.dataStart;
  layout.inSection = padding < inInstaller ? padding : inInstaller;
  layout.afterSection = inInstaller - layout.inSection;
}

DataLayout PlanDataLayout(uint64_t dataSize, bool outsideImage, const SectionGeometry& geometry,
                          const VolumeLimits& limits) {
  uint64_t inInstaller = dataSize;
  if (limits.installerSize != 0) {
    uint64_t room = InstallerRoom(outsideImage, geometry, limits.installerSize);
    if (room < inInstaller) inInstaller = room;
  }
  DataLayout layout;
  // Everything starts in the section; outside the image the next call moves the excess behind it.
  layout.inSection = inInstaller;
  SplitInstallerPart(layout, outsideImage, geometry);
  layout.volumes = SplitIntoVolumes(dataSize - inInstaller, limits.volumeSize);
  return layout;
}
