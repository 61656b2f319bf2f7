// builder/data_layout.h: how the stored file data is divided between the payload section, the
// installer file after the section's raw data (data outside the image) and the volume files.
#ifndef BUILDER_DATA_LAYOUT_H
#define BUILDER_DATA_LAYOUT_H

#include <stdint.h>

#include <stdexcept>
#include <string>
#include <vector>

// Where the section lands in the installer, from the PE writer's plan (builder/pe_writer.h).
struct SectionGeometry {
  uint64_t payloadFileOffset = 0;  // file offset of the section's raw data
  uint64_t sectionAlignment = 0x1000;
  uint64_t dataStart = 0;  // archive header plus settings block: where the file data begins
};

// Size limits of the files; 0 means no limit.
struct VolumeLimits {
  uint64_t installerSize = 0;  // the installer file
  uint64_t volumeSize = 0;     // each volume file, its 4-byte tag included
};

const uint64_t kMaxVolumeCount = 9999;

// A limit the data cannot be laid out under; `limit` names the [volumes] key that set it.
class LayoutError : public std::runtime_error {
 public:
  LayoutError(const std::string& what, const char* limit)
      : std::runtime_error(what), limit(limit) {}
  const char* limit;  // "installer_size" or "size"
};

struct DataLayout {
  uint64_t inSection = 0;     // data bytes inside the section: PayloadEnd - DataStart
  uint64_t afterSection = 0;  // data bytes after the section's raw data (only outside the image)
  std::vector<uint64_t> volumes;  // data bytes of volume 2, 3, ... (each file holds its tag too)

  uint64_t InInstaller() const { return inSection + afterSection; }
};

// Divides `dataSize` bytes. Inside the image the section holds the installer's part and ends
// after it (padded); outside the image the data fills the section's padding first and continues
// after its raw data, so the installer file ends exactly where its part ends. Throws LayoutError
// naming the limit when the installer cannot hold the stub, the header and the
// settings, a volume is 4 bytes or smaller, or more than kMaxVolumeCount volumes would be needed.
DataLayout PlanDataLayout(uint64_t dataSize, bool outsideImage, const SectionGeometry& geometry,
                          const VolumeLimits& limits);

// Outside the image: divides the installer's part of `layout` anew between the section's padding
// and the bytes after its raw data, for the section of `geometry`. Inside the image: nothing.
void SplitInstallerPart(DataLayout& layout, bool outsideImage, const SectionGeometry& geometry);

#endif
