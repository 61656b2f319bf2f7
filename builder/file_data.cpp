// builder/file_data.cpp: the file table with the files' bytes, packed by the builder's packer.
#include "builder/file_data.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <stdexcept>

#include "builder/build_progress.h"
#include "archive/crc32c.h"
#include "archive/format.h"
#include "archive/ring_unpack.h"
#include "builder/data_limits.h"
#include "builder/packer.h"
#include "core/checksum.h"

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path + ": " + strerror(errno));
  std::vector<uint8_t> bytes;
  std::error_code sizeError;
  uintmax_t expected = std::filesystem::file_size(path, sizeError);
  if (!sizeError) bytes.reserve(static_cast<size_t>(expected));
  uint8_t buffer[65536];
  size_t count = 0;
  while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + count);
  bool failed = ferror(file) != 0;
  int error = errno;
  fclose(file);
  if (failed) throw std::runtime_error("cannot read " + path + ": " + strerror(error));
  return bytes;
}

namespace {

// The stream's length as the files are now: each file's bytes and its entry's fields (texts with
// their zeros, three words, the checksum and the stamp), so that it is allocated once: a buffer of
// 2 GiB that grows is held twice while it moves.
uint64_t ExpectedStreamSize(const std::vector<ProductFile>& files) {
  uint64_t total = 0;
  for (const ProductFile& file : files) {
    const FileRecord& record = file.record;
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(file.sourcePath, error);
    total += (error ? 0 : size) + record.name.size() + record.caption.size() +
             record.shortcutIcon.size() + record.shortcutArguments.size() +
             record.targetOverride.size() + record.shortcutWorkDir.size() + 6 + 12 + 4 + 24;
  }
  return total;
}

}  // namespace

FileData BuildFileData(const std::vector<ProductFile>& files, bool pack, int level,
                       bool integrityRecord, BuildProgress* progress) {
  const DataLimit limit = FileDataLimit(pack, integrityRecord);
  FileData data;
  uint64_t expected = ExpectedStreamSize(files);
  data.stream.reserve(static_cast<size_t>(expected < limit.bytes ? expected : limit.bytes));
  for (const ProductFile& file : files) {
    std::vector<uint8_t> bytes = ReadWholeFile(file.sourcePath);
    try {
      AppendFileEntry(data.stream, file.record, bytes.data(), bytes.size());
    } catch (const std::invalid_argument& fault) {
      throw std::runtime_error(file.sourcePath + ": " + fault.what());
    }
    data.sizes.push_back(static_cast<uint32_t>(bytes.size()));
    if (data.stream.size() > limit.bytes)
      throw std::runtime_error(DataLimitFault("the files with their entries", data.stream.size(), limit));
    if (progress != nullptr) progress->Read(data.stream.size());
  }
  data.packed = pack && !data.stream.empty();
  PackProgress packed;
  if (progress != nullptr) packed = [progress](size_t bytes) { progress->Packed(bytes); };
  if (data.packed) {
    data.packedStream = PackBlock(data.stream, level, packed, static_cast<size_t>(RingReach(kDataWindowLog2)));
    data.windowLog2 = kDataWindowLog2;
  }
  if (progress != nullptr) {
    if (data.packed) progress->Packed(data.stream.size());
    progress->Clear();
  }
  const std::vector<uint8_t>& stored = data.Stored();
  // Data that hardly pack may come out larger than they went in; the stub takes no packed block
  // stored in more bytes than it may unpack to.
  if (data.packed && stored.size() > static_cast<uint64_t>(kMaxUnpackedSize)) {
    throw std::runtime_error("the packed file data come to " + std::to_string(stored.size()) +
                             " bytes: a packed block is stored in at most " +
                             std::to_string(kMaxUnpackedSize) +
                             "; store these data unpacked ([data] packing = false)");
  }
  data.checksum = Checksum(stored.data(), static_cast<int32_t>(stored.size()));
  data.storedSize = stored.size();
  data.storedHash = Crc32c(0, stored.data(), static_cast<int64_t>(stored.size()));
  data.streamSize = data.stream.size();
  data.streamHash = data.packed
                        ? Crc32c(0, data.stream.data(), static_cast<int64_t>(data.stream.size()))
                        : data.storedHash;
  return data;
}

void FileData::ReleaseBytes() {
  std::vector<uint8_t>().swap(stream);
  std::vector<uint8_t>().swap(packedStream);
}
