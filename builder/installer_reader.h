// builder/installer_reader.h: reads a finished installer and its volumes back with the stub's own
// reader code (the PE walk, the header checks, unscrambling, unpacking, checksums, the settings
// reader, the uninstaller image) and the builder's file-table reader, for the self-check and for
// `xarbuild inspect`.
#ifndef BUILDER_INSTALLER_READER_H
#define BUILDER_INSTALLER_READER_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/archive_header.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/payload.h"
#include "archive/signature_fields.h"
#include "builder/file_table.h"
#include "core/string.h"

// The path of volume file `number`, named `fileName` ("DISK2.XAR") by the installer.
typedef std::function<std::string(int32_t number, const std::string& fileName)> VolumeLocator;

// The volume files beside the installer at `installerPath`.
VolumeLocator VolumesBeside(const std::string& installerPath);

struct VolumeReadBack {
  int32_t number = 0;
  std::string path;
  uint64_t fileSize = 0;
  uint32_t tag = 0;
  uint32_t expectedTag = 0;
  uint64_t dataBytes = 0;  // what the volume adds to the file data
};

// What the reader found, as far as it got. The header's FileSizes and the entries' data point into
// `section` and Stream(), so the record is not copied.
struct InstallerReadBack {
  InstallerReadBack() = default;
  InstallerReadBack(const InstallerReadBack&) = delete;
  InstallerReadBack& operator=(const InstallerReadBack&) = delete;

  std::string path;
  PayloadLocation location;
  uint32_t sizeOfImage = 0;
  std::vector<uint8_t> section;  // the payload section as the loader maps it
  ArchiveHeader header;
  std::vector<uint32_t> fileSizes;
  uint32_t stubChecksum = 0;           // the checksum of the bytes before the payload, as computed
  std::vector<uint8_t> settingsBlock;  // unscrambled and unpacked
  uint32_t settingsChecksum = 0;
  InstallSettings settings;  // as the stub's reader stores them (no defaults applied)
  MessageTable messages;
  SignatureFields signature;      // the installer's own, as its file holds them
  String uninstallerImage;        // before the uninstaller patch
  uint64_t dataInSection = 0;     // file data bytes taken from the section
  uint64_t dataAfterSection = 0;  // ... from the installer file after the section's raw data
  std::vector<VolumeReadBack> volumes;
  std::vector<uint8_t> storedData;  // DataSize bytes as stored
  uint32_t dataChecksum = 0;        // as computed
  uint32_t dataHash = 0;            // Crc32c of the stored data, as computed
  bool dataHashed = false;          // dataHash was computed (the data were complete)
  std::vector<uint8_t> unpacked;    // the file entries, when stored packed
  std::vector<FileEntryView> entries;
  bool complete = false;  // every stage was read and passed

  // The file entries: unpacked, or the stored data themselves (not copied: they may be 2 GiB).
  const std::vector<uint8_t>& Stream() const { return packed ? unpacked : storedData; }
  bool packed = false;  // the file data are stored packed
};

// Reads the installer at `path` and the volumes `volumes` locates. Returns an empty text when every
// check of the stub's reader and of the file table passed, else the first fault, worded with the
// installer's CorruptArchive code where it has one ("CorruptArchive 55: the file data's checksum
// differs from DataChecksum"). `result` is filled as far as the reading got.
std::string ReadInstaller(const std::string& path, const VolumeLocator& volumes,
                          InstallerReadBack& result);

#endif
