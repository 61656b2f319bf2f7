// builder/data_limits.h: the most file data an installer of ours can install, by how the data are
// stored and read back: a packed block unpacks into at most kMaxUnpackedSize bytes; data stored as
// they are may fill all that DataSize (a signed 32-bit size) can say when the installer carries the
// integrity record (the stub then reads them through a ring in pieces), and without the record
// they are read into one buffer of at most kMaxUnpackedSize bytes.
#ifndef BUILDER_DATA_LIMITS_H
#define BUILDER_DATA_LIMITS_H

#include <stdint.h>

#include <string>

const uint64_t kMaxDataSizeField = 0x7FFFFFFF;  // DataSize is signed

struct DataLimit {
  uint64_t bytes;   // the most bytes of file entries (their data, names and fields)
  std::string why;  // what sets it, and what would raise it
};

// The limit of an installer packed or not (`packed`), with or without the integrity record.
DataLimit FileDataLimit(bool packed, bool integrityRecord);

// The fault text for data of `size` bytes (`what`: "the files with their entries") above `limit`.
std::string DataLimitFault(const std::string& what, uint64_t size, const DataLimit& limit);

#endif
