// builder/self_check.h: the builder's check of its own output before it reports success: the
// installer is read back with the stub's reader code and everything found is compared with what
// was built.
#ifndef BUILDER_SELF_CHECK_H
#define BUILDER_SELF_CHECK_H

#include <stdint.h>

#include <string>
#include <vector>

#include "builder/file_data.h"
#include "builder/installer_assembly.h"
#include "builder/installer_reader.h"
#include "builder/settings_model.h"

// What a build put into an installer.
struct BuiltInstaller {
  const std::vector<uint8_t>& stub;
  const SettingsModel& settings;
  const std::vector<uint8_t>& settingsBlock;  // unpacked
  const std::vector<ProductFile>& files;
  const FileData& data;
  const AssembledInstaller& assembled;
};

// Reads the installer at `path` and its volumes and compares. Returns an empty text when all
// agrees, else the first difference or the reader's fault.
std::string CheckInstaller(const std::string& path, const VolumeLocator& volumes,
                           const BuiltInstaller& built);

#endif
