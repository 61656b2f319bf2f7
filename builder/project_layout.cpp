// builder/project_layout.cpp: the sections that lay the installer out: [volumes] and [data].
#include "archive/product_flags.h"
#include "builder/packer.h"
#include "builder/project_names.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"
#include "builder/windows_names.h"

namespace {

// Reads the volume sizes, the base name and the packing switches into the Project, and refuses a
// bad value at the key that holds it. ReadDataSection only stores the packing and outside_image
// choices; ApplyPacking turns them into settings later, when ReadProjectText has read every
// section. PlaceOf keeps the line and column of a size key beside the limits, and an absent key
// gives a default SourcePlace.
SourcePlace PlaceOf(ProjectTable& table, const char* key) {
  SourcePlace place;
  const toml::node* node = table.Table().get(key);
  if (node == nullptr) return place;
  place.line = node->source().begin.line;
  place.column = node->source().begin.column;
  return place;
}

// The volumes are named base_name followed by their number and ".XAR": each such name must be one
// Windows can open ("COM" would make the device COM2), or the installer waits for it forever.
void ReadBaseName(ProjectTable& volumes, SettingsModel& settings) {
  std::string name;
  if (!volumes.Utf8Text("base_name", name)) return;
  // An absent key keeps the default name, but one written as "" or as blanks alone is an error.
  if (name.find_first_not_of(" \t") == std::string::npos)
    volumes.FailKey("base_name", "the base name may not be blank");
  if (name.find_first_of("/\\:") != std::string::npos) {
    volumes.FailKey("base_name", "the base name is a file name without a directory");
  }
  // The digits 2 to 9 cover the endings of numbered devices: "LPT" already fails at the first
  // pass, as LPT2.XAR.
  for (int number = 2; number <= 9; ++number) {
    std::string file = name + std::to_string(number) + ".XAR";
    std::string fault = NameFault(file);
    if (!fault.empty()) volumes.FailKey("base_name", "the volume " + file + ": " + fault);
  }
  NoteStoredName(volumes, "base_name", name);
  settings.VolumeBaseName = volumes.ToCodePage(name, *volumes.Table().get("base_name"));
}

}  // namespace

void ReadVolumesSection(ProjectTable& volumes, Project& project) {
  SettingsModel& settings = project.settings;
  VolumeLimits& limits = project.volumes;
  volumes.ByteSize("size", limits.volumeSize);
  project.volumeSizePlace = PlaceOf(volumes, "size");
  project.installerSizePlace = PlaceOf(volumes, "installer_size");
  // Needs size to be read first: without installer_size the installer takes the volume size, and
  // its place too, so both places point at the key that really set the limit.
  if (!volumes.ByteSize("installer_size", limits.installerSize)) {
    limits.installerSize = limits.volumeSize;
    project.installerSizePlace = project.volumeSizePlace;
  }
  // Only a size written in the project is tested, not the default: 4 is refused and 5 passes.
  if (volumes.Has("size") && limits.volumeSize <= 4) {
    volumes.FailKey("size", "a volume file must be larger than its 4-byte tag");
  }
  ReadBaseName(volumes, settings);
  int64_t tag = 0;
  // The range is that of an unsigned 32-bit number, so the cast loses nothing.
  if (volumes.Integer("first_tag", 0, 0xFFFFFFFFll, tag))
    settings.FirstVolumeTag = static_cast<uint32_t>(tag);
}

void ReadDataSection(ProjectTable& data, Project& project) {
  data.Flag("packing", project.packData);
  data.Flag("integrity_record", project.integrityRecord);
  int64_t level = 0;
  if (data.Integer("level", kMinPackLevel, kMaxPackLevel, level))
    project.packLevel = static_cast<int>(level);
  data.Flag("outside_image", project.outsideImage);
}

// Both branches write the flag, so the result depends on packData alone and not on what the flag
// held before.
void ApplyPacking(Project& project) {
  project.settings.DataOutsideImage = project.outsideImage ? 1 : 0;
  if (project.packData) {
    project.settings.ProductFlags.Set(kFlagPackedFileData);
  } else {
    project.settings.ProductFlags.Clear(kFlagPackedFileData);
  }
}
