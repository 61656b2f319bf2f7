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

size_t AppendWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path + ": " + strerror(errno));
  const size_t start = bytes.size();
  const size_t piece = 1 << 20;
  uint8_t spare[65536];
  for (;;) {
    // Into the room reserved, in pieces; past it (a file that grew, or none reserved) the buffer
    // grows as it must.
    size_t end = bytes.size();
    size_t room = bytes.capacity() - end;
    if (room == 0) {
      size_t count = fread(spare, 1, sizeof spare, file);
      if (count == 0) break;
      bytes.insert(bytes.end(), spare, spare + count);
      continue;
    }
    size_t want = room < piece ? room : piece;
    bytes.resize(end + want);
    size_t count = fread(bytes.data() + end, 1, want, file);
    bytes.resize(end + count);
    if (count < want) break;
  }
  bool failed = ferror(file) != 0;
  int error = errno;
  fclose(file);
  if (failed) throw std::runtime_error("cannot read " + path + ": " + strerror(error));
  return bytes.size() - start;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::error_code sizeError;
  uintmax_t expected = std::filesystem::file_size(path, sizeError);
  if (!sizeError) bytes.reserve(static_cast<size_t>(expected));
  AppendWholeFile(path, bytes);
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
                       bool integrityRecord, BuildProgress* progress, int windowLog2) {
  const DataLimit limit = FileDataLimit(pack, integrityRecord);
  FileData data;
  uint64_t expected = ExpectedStreamSize(files);
  data.stream.reserve(static_cast<size_t>(expected < limit.bytes ? expected : limit.bytes));
  for (const ProductFile& file : files) {
    // Read straight into the stream: a file of 1 GiB is not held a second time.
    size_t size = 0;
    try {
      AppendEntryHead(data.stream, file.record);
      size = AppendWholeFile(file.sourcePath, data.stream);
      AppendEntryTail(data.stream, file.record, size);
    } catch (const std::invalid_argument& fault) {
      throw std::runtime_error(file.sourcePath + ": " + fault.what());
    }
    data.sizes.push_back(static_cast<uint32_t>(size));
    if (data.stream.size() > limit.bytes)
      throw std::runtime_error(DataLimitFault("the files with their entries", data.stream.size(), limit));
    if (progress != nullptr) progress->Read(data.stream.size());
  }
  data.packed = pack && !data.stream.empty();
  PackProgress packed;
  if (progress != nullptr) packed = [progress](size_t bytes) { progress->Packed(bytes); };
  if (data.packed) {
    data.packedStream = PackBlock(data.stream, level, packed, static_cast<size_t>(RingReach(windowLog2)));
    data.windowLog2 = static_cast<uint8_t>(windowLog2);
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
