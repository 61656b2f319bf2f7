// builder/project_layout.cpp: the sections that lay the installer out: [volumes] and [data].
#include "archive/product_flags.h"
#include "builder/packer.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"

void ReadVolumesSection(ProjectTable& volumes, Project& project) {
  SettingsModel& settings = project.settings;
  VolumeLimits& limits = project.volumes;
  volumes.ByteSize("size", limits.volumeSize);
  if (!volumes.ByteSize("installer_size", limits.installerSize))
    limits.installerSize = limits.volumeSize;
  if (volumes.Has("size") && limits.volumeSize <= 4) {
    volumes.FailKey("size", "a volume file must be larger than its 4-byte tag");
  }
  if (volumes.Text("base_name", settings.VolumeBaseName)) {
    const std::string& name = settings.VolumeBaseName;
    if (name.find_first_not_of(" \t") == std::string::npos)
      volumes.FailKey("base_name", "the base name may not be blank");
    if (name.find_first_of("/\\:") != std::string::npos) {
      volumes.FailKey("base_name", "the base name is a file name without a directory");
    }
  }
  int64_t tag = 0;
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

void ApplyPacking(Project& project) {
  project.settings.DataOutsideImage = project.outsideImage ? 1 : 0;
  if (project.packData) {
    project.settings.ProductFlags.Set(kFlagPackedFileData);
  } else {
    project.settings.ProductFlags.Clear(kFlagPackedFileData);
  }
}
