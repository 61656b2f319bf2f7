// builder/self_check.cpp: compares what the stub's reader finds in an installer with what was
// built.
#include "builder/self_check.h"

#include <algorithm>

#include "archive/crc32c.h"
#include "archive/format.h"
#include "archive/signature_fields.h"

namespace {

// Compares an installer read back from disk with the values it was built from and reports the
// first mismatch as text. CheckInstaller fills one InstallerReadBack and hands it to the header,
// settings, uninstaller and file data checks in turn, going on only while the fault text is empty.
// An empty string therefore means agreement throughout, and Differs follows the same convention
// for single numbers.
std::string Differs(const std::string& what, uint64_t found, uint64_t built) {
  if (found == built) return std::string();
  return what + " reads back as " + std::to_string(found) + ", but " + std::to_string(built) +
         " was written";
}

std::string CheckHeader(const InstallerReadBack& read, const BuiltInstaller& built) {
  const ArchiveHeader& found = read.header;
  const ArchiveHeaderFields& written = built.assembled.header;
  // Each row holds a label, the value found and the value written. The casts to uint32_t make the
  // widening to 64 bits fill with zeros, so a field with its top bit set still equals its unsigned
  // counterpart. SettingsKey serves twice: as a stored field and as the expected checksum of the
  // unpacked settings block.
  const std::pair<const char*, std::pair<uint64_t, uint64_t>> words[] = {
      {"BuilderVersion", {found.builderVersion, written.builderVersion}},
      {"SettingsSize", {static_cast<uint32_t>(found.settingsSize), written.settingsSize}},
      {"SettingsKey", {found.settingsKey, written.settingsKey}},
      {"StubChecksum", {found.stubChecksum, written.stubChecksum}},
      {"the checksum of the bytes before the payload", {read.stubChecksum, written.stubChecksum}},
      {"PayloadEnd", {static_cast<uint32_t>(found.payloadEnd), written.payloadEnd}},
      {"FileCount", {static_cast<uint32_t>(found.fileCount), written.fileCount}},
      {"DataSize", {static_cast<uint32_t>(found.dataSize), written.dataSize}},
      {"DataChecksum", {found.dataChecksum, written.dataChecksum}},
      {"the unpacked settings block's checksum", {read.settingsChecksum, written.settingsKey}},
  };
  for (const auto& word : words) {
    std::string fault = Differs(word.first, word.second.first, word.second.second);
    if (!fault.empty()) return fault;
  }
  if (read.fileSizes != written.fileSizes) return "FileSizes read back differently";
  return std::string();
}

std::string CheckSettings(const InstallerReadBack& read, const BuiltInstaller& built) {
  // The raw block is compared first, so the comparisons after it test how the reader decodes the
  // fields rather than how the bytes were stored.
  if (read.settingsBlock != built.settingsBlock) return "the settings block reads back differently";
  const SettingsModel& model = built.settings;
  const InstallSettings& found = read.settings;
  if (found.ProductFlags.Value() != model.ProductFlags.Value())
    return "ProductFlags read back differently";
  if (model.ProductName != found.ProductName.Text()) return "ProductName reads back differently";
  if (model.VolumeBaseName != found.VolumeBaseName.Text())
    return "VolumeBaseName reads back differently";
  std::string fault = Differs("DataOutsideImage", found.DataOutsideImage, model.DataOutsideImage);
  if (fault.empty()) fault = Differs("FirstVolumeTag", found.FirstVolumeTag, model.FirstVolumeTag);
  // A model without languages stands for English alone, so the installer is expected to hold one
  // language, not zero.
  size_t languages = model.Languages.empty() ? 1 : model.Languages.size();
  if (fault.empty())
    fault = Differs("LanguageCount", static_cast<uint32_t>(read.messages.LanguageCount), languages);
  return fault;
}

// The stub's uninstaller is the stub itself, zero padded to the payload's offset, its signature
// fields cleared; nothing the installer file holds after the section's raw data.
std::string CheckUninstaller(const InstallerReadBack& read, const BuiltInstaller& built) {
  // Works on a copy, since the padding and the clearing below change the bytes and `built.stub`
  // must stay as it is.
  std::vector<uint8_t> expected(built.stub);
  expected.resize(built.assembled.payloadFileOffset, 0);
  // The cleared fields are located through the header offset the reader found, so the image cut
  // from the installer is matched against the same positions.
  ClearSignatureFields(reinterpret_cast<char*>(expected.data()), static_cast<int64_t>(expected.size()),
                       read.location.headerOffset);
  const String& image = read.uninstallerImage;
  // The length test comes first and short-circuits: std::equal takes its end from `expected` alone
  // and would read past a shorter image.
  bool same =
      image.Length() == static_cast<int32_t>(expected.size()) &&
      std::equal(expected.begin(), expected.end(), reinterpret_cast<const uint8_t*>(image.Data()));
  return same ? std::string() : "the uninstaller cut from the installer differs from the stub";
}

std::string CheckFileData(const InstallerReadBack& read, const BuiltInstaller& built) {
  // The built bytes are given back once the files are written (a product may carry 2 GiB): they
  // are compared by their length, DataChecksum and CRC-32C.
  const FileData& data = built.data;
  if (read.storedData.size() != data.storedSize || read.dataChecksum != data.checksum ||
      read.dataHash != data.storedHash) {
    return "the stored file data read back differently";
  }
  const std::vector<uint8_t>& stream = read.Stream();
  uint32_t streamHash =
      read.packed ? Crc32c(0, stream.data(), static_cast<int64_t>(stream.size())) : read.dataHash;
  if (stream.size() != data.streamSize || streamHash != data.streamHash)
    return "the file entries unpack differently";
  if (read.entries.size() != built.files.size())
    return "the file table holds a different number of files";
  for (size_t i = 0; i < read.entries.size(); ++i) {
    if (read.entries[i].record != built.files[i].record) {
      return "file entry " + std::to_string(i + 1) + " (" + built.files[i].record.name +
             ") reads back differently";
    }
  }
  const DataLayout& layout = built.assembled.layout;
  std::string fault = Differs("the file data in the section", read.dataInSection, layout.inSection);
  if (fault.empty())
    fault = Differs("the file data after the section", read.dataAfterSection, layout.afterSection);
  if (fault.empty())
    fault = Differs("the number of volumes", read.volumes.size(), layout.volumes.size());
  for (size_t i = 0; fault.empty() && i < read.volumes.size(); ++i) {
    fault = Differs("the data of volume " + std::to_string(read.volumes[i].number),
                    read.volumes[i].dataBytes, layout.volumes[i]);
  }
  return fault;
}

}  // namespace

std::string CheckInstaller(const std::string& path, const VolumeLocator& volumes,
                           const BuiltInstaller& built) {
  InstallerReadBack read;
  std::string fault = ReadInstaller(path, volumes, read);
  // When the reader reports a fault, its text is passed on and nothing in `read` is compared.
  if (!fault.empty()) return "the stub's reader refuses it: " + fault;
  fault = CheckHeader(read, built);
  if (fault.empty()) fault = CheckSettings(read, built);
  if (fault.empty()) fault = CheckUninstaller(read, built);
  if (fault.empty()) fault = CheckFileData(read, built);
  return fault;
}
