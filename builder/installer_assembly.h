// builder/installer_assembly.h: puts an installer together: the sealed settings block, the archive
// header, the file data divided between the payload section, the file after it and the volumes,
// and the stub with the section appended.
#ifndef BUILDER_INSTALLER_ASSEMBLY_H
#define BUILDER_INSTALLER_ASSEMBLY_H

#include <stdint.h>

#include <vector>

#include "archive/extensions.h"
#include "builder/data_layout.h"
#include "builder/file_data.h"
#include "builder/header_writer.h"
#include "builder/output_files.h"

struct AssemblyOptions {
  bool outsideImage = false;    // the settings' DataOutsideImage
  uint32_t firstVolumeTag = 0;  // the settings' FirstVolumeTag
  VolumeLimits limits;
  int packLevel = 0;  // packing level of the settings block (builder/packer.h)
  // Where the unpacked settings hold field 37 (builder/settings_writer.h); kNoIntegrityRecord:
  // the installer carries no integrity record.
  size_t integrityRecordOffset = kNoIntegrityRecord;
  static const size_t kNoIntegrityRecord = static_cast<size_t>(-1);
};

// A volume file: its tag, then its part of the stored data.
struct VolumeFile {
  uint8_t tag[4];
  ByteRun data;

  std::vector<ByteRun> Runs() const { return {{tag, sizeof tag}, data}; }
};

// The installer and its volumes; the file data in them are runs of the FileData's stored bytes,
// never copied (a product may carry 2 GiB), so the FileData must outlive it.
struct AssembledInstaller {
  std::vector<uint8_t> head;  // the stub with the payload section: the installer up to the end of
                              // the section's raw data
  ByteRun afterSection{nullptr, 0};  // the data after it (outside the image)
  std::vector<VolumeFile> volumes;   // volume files 2, 3, ...
  DataLayout layout;
  ArchiveHeaderFields header;  // the words as written, StubChecksum included
  std::vector<uint8_t> settingsBlock;  // unpacked, as stored (with the integrity record)
  IntegrityRecord integrity;           // present when stored
  uint32_t payloadFileOffset = 0;

  std::vector<ByteRun> InstallerRuns() const { return {{head.data(), head.size()}, afterSection}; }
  uint64_t InstallerSize() const { return head.size() + afterSection.length; }
  // The whole installer file in one buffer (for tests and small products).
  std::vector<uint8_t> InstallerBytes() const;
  // Drops the runs of the data (before FileData::ReleaseBytes); the layout stays.
  void ForgetData();
};

// Returns the installer and its volumes. Throws std::runtime_error (the stub cannot take the
// section, the limits cannot be met, the installer would be too large) or std::invalid_argument
// (the settings block is too large). With an integrity record offset the record describes the
// layout it is part of: the settings are sealed again until the layout they lead to is the one
// they record (a second round is the rule, the sizes rarely move twice).
AssembledInstaller AssembleInstaller(const std::vector<uint8_t>& stub,
                                     const std::vector<uint8_t>& unpackedSettings,
                                     const FileData& data, const AssemblyOptions& options);

#endif
