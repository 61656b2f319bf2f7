// archive/stream_assembly.cpp: the volume loop and the record's checks.
#include "archive/stream_assembly.h"

#include "archive/crc32c.h"
#include "archive/file_data.h"
#include "archive/format.h"

// Applies the optional integrity record while the stream is put together. InstallerPartLength
// settles how much the installer file contributes, AssembleVolumes asks VolumeRecorded before
// opening a volume and JudgeVolumeSize before reading its data, and CheckRecordedHash judges the
// complete buffer. Without a record, a volume larger than the missing bytes is the one failure
// left.
int64_t InstallerPartLength(const IntegrityRecord& record, int64_t available, int32_t dataSize,
                            int32_t& code) {
  code = 0;
  int64_t length = available < dataSize ? available : dataSize;
  if (!record.present) return length;
  if (!RecordFitsDataSize(record, dataSize)) {
    code = kCodeBeyondRecordedVolumes;
  } else if (available < record.installerBytes) {
    code = kCodeInstallerShort;
  }
  return code == 0 ? record.installerBytes : length;
}

bool VolumeRecorded(const IntegrityRecord& record, int32_t dataSize, int32_t number) {
  return !record.present || RecordedVolumeBytes(record, dataSize, number) >= 0;
}

int32_t JudgeVolumeSize(const IntegrityRecord& record, int32_t dataSize, int32_t number,
                        int64_t bytes, int32_t missing) {
  if (record.present && bytes != RecordedVolumeBytes(record, dataSize, number))
    return kCodeVolumeSizeDiffers;
  // A smaller volume passes, because the loop goes on to the next one.
  return bytes > missing ? kCodeVolumeTooLarge : 0;
}

int32_t CheckRecordedHash(const IntegrityRecord& record, const uint8_t* data, int32_t length) {
  if (!record.present) return 0;
  return Crc32c(0, data, length) == record.dataHash ? 0 : kCodeDataChecksum;
}
