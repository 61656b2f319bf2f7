// archive/archive_header.cpp: the header checks, each made as soon as its field has been read.
#include "archive/archive_header.h"

#include "archive/format.h"
#include "core/fatal.h"
#include "core/little_endian.h"

// Decodes the header in stored order from a bounded cursor and stops at the first field that
// fails. ParseArchiveHeader only returns a result number; ReadArchiveHeader runs it on
// PayloadCursor and turns a failure into the end of the process. Signed fields are read as
// unsigned words and then cast, so a set top bit shows up as a negative value. The sizes table is
// not copied, so the section has to outlive the header.
ArchiveHeader OwnArchiveHeader;

// A result of 0 can mean an empty file or an index outside the table. Call it only after
// kHeaderValid: a parse that failed inside the table has already set fileSizes and fileCount.
uint32_t ArchiveHeader::FileSize(int32_t i) const {
  if (fileSizes == nullptr || i < 0 || i >= fileCount) return 0;
  return LoadU32(fileSizes + 4 * static_cast<int64_t>(i));
}

double BuilderVersionNumber(uint32_t builderVersion) { return builderVersion * 0.01; }

namespace {

// 1601 * 0.01 rounds to just above 16.01, so every version from 1601 upwards is refused.
bool VersionTooNew(uint32_t builderVersion) { return BuilderVersionNumber(builderVersion) - kReaderVersion > 0.01; }

int32_t ReadFileSizes(SectionCursor& cursor, ArchiveHeader& header) {
  // Taken before the loop because each read moves the cursor. The loop stores nothing; it proves
  // that fileCount words lie in the section, which lets FileSize load them without a bounds check.
  header.fileSizes = cursor.Position();
  for (int32_t i = 0; i < header.fileCount; ++i) {
    uint32_t size = 0;
    if (!cursor.TryReadU32(size)) return cursor.FaultCode();
    if (size > kMaxFileSize) return kCodeFileSizeTooLarge;
  }
  return kHeaderValid;
}

}  // namespace

int32_t ParseArchiveHeader(SectionCursor& cursor, ArchiveHeader& header) {
  uint32_t word = 0;
  if (!cursor.TryReadU32(word)) return cursor.FaultCode();
  if (word != kArchiveMagic) return kCodeBadMagic;
  if (!cursor.TryReadU32(header.builderVersion)) return cursor.FaultCode();
  if (VersionTooNew(header.builderVersion)) return kHeaderVersionTooNew;
  if (!cursor.TryReadU32(word)) return cursor.FaultCode();
  // Unsigned wrap-around makes one comparison do for both ends: a word of 0 becomes 0xFFFFFFFF and
  // is refused like any size above the maximum.
  if (word - 1 > kMaxSettingsSize - 1) return kCodeBadSettingsSize;
  header.settingsSize = static_cast<int32_t>(word);
  if (!cursor.TryReadU32(header.settingsKey) || !cursor.TryReadU32(header.stubChecksum)) return cursor.FaultCode();
  if (!cursor.TryReadU32(word)) return cursor.FaultCode();
  header.payloadEnd = static_cast<int32_t>(word);
  if (header.payloadEnd < 0) return kCodeNegativePayloadEnd;
  if (!cursor.TryReadU32(word)) return cursor.FaultCode();
  header.fileCount = static_cast<int32_t>(word);
  if (header.fileCount < 0) return kCodeNegativeFileCount;
  if (!cursor.TryReadU32(word)) return cursor.FaultCode();
  header.dataSize = static_cast<int32_t>(word);
  if (header.dataSize < 0) return kCodeNegativeDataSize;
  if (!cursor.TryReadU32(header.dataChecksum)) return cursor.FaultCode();
  int32_t result = ReadFileSizes(cursor, header);
  if (result != kHeaderValid) return result;

  if (!cursor.TryReadBytes(header.settingsBlock, header.settingsSize)) return cursor.FaultCode();
  // Offset and Remaining must both be taken behind the settings block. With dataStart 500 and 300
  // bytes remaining, a payloadEnd from 500 to 800 passes.
  header.dataStart = cursor.Offset();
  // The file data in the section lies between DataStart and PayloadEnd.
  if (header.payloadEnd < header.dataStart || header.payloadEnd - header.dataStart > cursor.Remaining()) {
    return kCodePayloadEndOutside;
  }
  return kHeaderValid;
}

void ReadArchiveHeader(ArchiveHeader& header) {
  int32_t result = ParseArchiveHeader(PayloadCursor, header);
  if (result == kHeaderValid) return;
  if (result == kHeaderVersionTooNew) {
    FatalFormat("The installer version (%.1f) does not match the version of XARU (%.1f).  Close all "
                "applications and reinstall XARU.",
                kReaderVersion, BuilderVersionNumber(header.builderVersion));
  }
  CorruptArchive(result);
}
