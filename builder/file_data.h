// builder/file_data.h: the installer's file-data stream: one FileEntry per product file with the
// file's bytes, stored packed as one block or as it is, and what the archive header keeps of it.
#ifndef BUILDER_FILE_DATA_H
#define BUILDER_FILE_DATA_H

#include <stdint.h>

#include <string>
#include <vector>

#include "builder/file_table.h"

class BuildProgress;

// A product file: its entry and the file on this machine that supplies its bytes.
struct ProductFile {
  FileRecord record;
  std::string sourcePath;
};

// The packed file data's matches reach back less than 2^kDataWindowLog2 bytes (32 MiB, less the
// ring's slack: RingReach), so a stub may unpack it through a ring of that size instead of one
// buffer of the whole stream; the integrity record declares it.
const int kDataWindowLog2 = 25;

struct FileData {
  std::vector<uint8_t> stream;        // the entries as the installer walks them (after unpacking)
  std::vector<uint8_t> packedStream;  // the packed block, when packed
  bool packed = false;
  uint8_t windowLog2 = 0;       // the packed block's largest match distance as a power of two
                                // (0 when not packed)
  std::vector<uint32_t> sizes;  // FileSizes: each file's data length, in file order
  uint32_t checksum = 0;        // DataChecksum: Checksum of the stored bytes
  // What is known of the bytes once they are released: the lengths and CRC-32C of the entries and
  // of the stored bytes.
  uint64_t streamSize = 0;
  uint64_t storedSize = 0;
  uint32_t streamHash = 0;
  uint32_t storedHash = 0;

  // The bytes as stored in the installer and its volumes (DataSize of them).
  const std::vector<uint8_t>& Stored() const { return packed ? packedStream : stream; }
  // Gives the bytes back (once the installer is written, so the self-check's reading does not
  // hold them a second time); the sizes, checksum and hashes stay.
  void ReleaseBytes();
};

// Reads every source file and builds the stream; with `pack` (and at least one byte of stream)
// packs it at `level`. An empty stream stays empty. Throws std::runtime_error naming the file that
// cannot be read, or when the data exceed the limit of an installer packed or not, with or without
// the integrity record (builder/data_limits.h). `progress` (may be null) is told how far reading
// and packing have come. Packed, no match reaches back more than RingReach(windowLog2).
FileData BuildFileData(const std::vector<ProductFile>& files, bool pack, int level,
                       bool integrityRecord, BuildProgress* progress = nullptr,
                       int windowLog2 = kDataWindowLog2);

// Reads the whole file at `path`. Throws std::runtime_error naming it when that fails.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
// The same appended to `bytes`; returns how many were read.
size_t AppendWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

#endif
