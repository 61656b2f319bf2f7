// builder/installer_assembly.h: puts an installer together: the sealed settings block, the archive
// header, the file data divided between the payload section, the file after it and the volumes,
// and the stub with the section appended.
#ifndef BUILDER_INSTALLER_ASSEMBLY_H
#define BUILDER_INSTALLER_ASSEMBLY_H

#include <stdint.h>

#include <vector>

#include "builder/data_layout.h"
#include "builder/file_data.h"
#include "builder/header_writer.h"

struct AssemblyOptions {
  bool outsideImage = false;    // the settings' DataOutsideImage
  uint32_t firstVolumeTag = 0;  // the settings' FirstVolumeTag
  VolumeLimits limits;
  int packLevel = 0;  // packing level of the settings block (builder/packer.h)
};

struct AssembledInstaller {
  std::vector<uint8_t> installer;
  std::vector<std::vector<uint8_t>> volumes;  // volume files 2, 3, ...: tag, then their data
  DataLayout layout;
  ArchiveHeaderFields header;  // the words as written, StubChecksum included
  uint32_t payloadFileOffset = 0;
};

// Returns the installer and its volumes. Throws std::runtime_error (the stub cannot take the
// section, the limits cannot be met, the installer would be too large) or std::invalid_argument
// (the settings block is too large).
AssembledInstaller AssembleInstaller(const std::vector<uint8_t>& stub,
                                     const std::vector<uint8_t>& unpackedSettings,
                                     const FileData& data, const AssemblyOptions& options);

#endif
