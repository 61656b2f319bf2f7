// builder/file_data.h: the installer's file-data stream: one FileEntry per product file with the
// file's bytes, stored packed as one block or as it is, and what the archive header keeps of it.
#ifndef BUILDER_FILE_DATA_H
#define BUILDER_FILE_DATA_H

#include <stdint.h>

#include <string>
#include <vector>

#include "builder/file_table.h"

// A product file: its entry and the file on this machine that supplies its bytes.
struct ProductFile {
  FileRecord record;
  std::string sourcePath;
};

// The most stored bytes: the stub assembles data from volumes in one String buffer.
const uint64_t kMaxDataSize = 0x3FFFFFFF;

struct FileData {
  std::vector<uint8_t> stream;        // the entries as the installer walks them (after unpacking)
  std::vector<uint8_t> packedStream;  // the packed block, when packed
  bool packed = false;
  std::vector<uint32_t> sizes;  // FileSizes: each file's data length, in file order
  uint32_t checksum = 0;        // DataChecksum: Checksum of the stored bytes

  // The bytes as stored in the installer and its volumes (DataSize of them).
  const std::vector<uint8_t>& Stored() const { return packed ? packedStream : stream; }
};

// Reads every source file and builds the stream; with `pack` (and at least one byte of stream)
// packs it at `level`. An empty stream stays empty. Throws std::runtime_error naming the file that
// cannot be read, or when the data exceed kMaxDataSize.
FileData BuildFileData(const std::vector<ProductFile>& files, bool pack, int level);

// Reads the whole file at `path`. Throws std::runtime_error naming it when that fails.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

#endif
