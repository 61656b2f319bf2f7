// builder/file_data.cpp: the file table with the files' bytes, packed by the builder's packer.
#include "builder/file_data.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <stdexcept>

#include "builder/build_progress.h"
#include "archive/ring_unpack.h"
#include "builder/packer.h"
#include "core/checksum.h"

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path + ": " + strerror(errno));
  std::vector<uint8_t> bytes;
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

void CheckDataSize(uint64_t size, const char* what) {
  if (size <= kMaxDataSize) return;
  throw std::runtime_error(std::string("the ") + what + " come to " + std::to_string(size) +
                           " bytes; an installer holds at most " + std::to_string(kMaxDataSize));
}

}  // namespace

FileData BuildFileData(const std::vector<ProductFile>& files, bool pack, int level,
                       BuildProgress* progress) {
  FileData data;
  for (const ProductFile& file : files) {
    std::vector<uint8_t> bytes = ReadWholeFile(file.sourcePath);
    try {
      AppendFileEntry(data.stream, file.record, bytes.data(), bytes.size());
    } catch (const std::invalid_argument& fault) {
      throw std::runtime_error(file.sourcePath + ": " + fault.what());
    }
    data.sizes.push_back(static_cast<uint32_t>(bytes.size()));
    CheckDataSize(data.stream.size(), "files with their entries");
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
  CheckDataSize(stored.size(), "stored file data");
  data.checksum = Checksum(stored.data(), static_cast<int32_t>(stored.size()));
  return data;
}
