// archive/extensions.cpp: the integrity record's bytes and the sizes it promises.
#include "archive/extensions.h"

#include <string.h>

#include "core/little_endian.h"

// Converts the integrity record to and from its fixed byte layout and checks how the file data
// divides between installer and volumes. Neither conversion checks a length, so the caller must
// provide all 20 bytes. Without the tag the other fields keep their defaults.
IntegrityRecord ReadIntegrityRecord(const uint8_t* bytes) {
  IntegrityRecord record;
  if (LoadU32(bytes) != kIntegrityTag) return record;
  record.present = true;
  record.dataHash = LoadU32(bytes + 4);
  record.installerBytes = LoadU32(bytes + 8);
  record.volumeBytes = LoadU32(bytes + 12);
  record.volumeCount = LoadU16(bytes + 16);
  record.windowLog2 = bytes[18];
  return record;
}

void StoreIntegrityRecord(const IntegrityRecord& record, uint8_t* bytes) {
  // Clearing first also sets the reserved byte 19, which no store below touches.
  memset(bytes, 0, kIntegrityRecordSize);
  StoreU32(bytes, kIntegrityTag);
  StoreU32(bytes + 4, record.dataHash);
  StoreU32(bytes + 8, record.installerBytes);
  StoreU32(bytes + 12, record.volumeBytes);
  StoreU16(bytes + 16, record.volumeCount);
  bytes[18] = record.windowLog2;
}

bool RecordFitsDataSize(const IntegrityRecord& record, int64_t dataSize) {
  int64_t rest = dataSize - record.installerBytes;
  if (rest < 0) return false;
  if (record.volumeCount == 0) return rest == 0;
  // With dataSize 1000, installerBytes 300, volumeBytes 250 and 3 volumes, rest is 700, full 500
  // and last 200, which fits; 4 volumes would leave -50.
  int64_t full = static_cast<int64_t>(record.volumeCount - 1) * record.volumeBytes;
  int64_t last = rest - full;
  return last > 0 && last <= record.volumeBytes;
}

int64_t RecordedVolumeBytes(const IntegrityRecord& record, int64_t dataSize, int32_t number) {
  // Volume numbers start at 2, so number 2 is index 0.
  int32_t index = number - 2;
  if (index < 0 || index >= record.volumeCount) return -1;
  if (index + 1 < record.volumeCount) return record.volumeBytes;
  return dataSize - record.installerBytes -
         static_cast<int64_t>(record.volumeCount - 1) * record.volumeBytes;
}
