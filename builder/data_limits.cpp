// builder/data_limits.cpp: the limit that applies to a product's file data, and why.
#include "builder/data_limits.h"

#include "archive/format.h"

// Chooses the ceiling for file data and words the reason, which DataLimitFault later puts into its
// message. Packing is tested first, so the integrity record matters only for unpacked data, where
// it raises the ceiling from kMaxUnpackedSize to kMaxDataSizeField.
DataLimit FileDataLimit(bool packed, bool integrityRecord) {
  const std::string unpacked = std::to_string(kMaxUnpackedSize);
  const std::string field = std::to_string(kMaxDataSizeField);
  if (packed) {
    return {static_cast<uint64_t>(kMaxUnpackedSize),
            "a packed block unpacks to at most " + unpacked +
                " bytes; data stored unpacked ([data] packing = false) with the integrity record "
                "may come to " + field};
  }
  if (!integrityRecord) {
    return {static_cast<uint64_t>(kMaxUnpackedSize),
            "without the integrity record the installer reads the stored data into one buffer of "
            "at most " + unpacked + " bytes; stored data above that needs [data] "
            "integrity_record = true (up to " + field + ")"};
  }
  return {kMaxDataSizeField, "DataSize, a signed 32-bit size, says at most " + field + " bytes"};
}

// Only builds the text; the caller compares size with limit.bytes beforehand.
std::string DataLimitFault(const std::string& what, uint64_t size, const DataLimit& limit) {
  return what + " come to " + std::to_string(size) + " bytes: " + limit.why;
}
