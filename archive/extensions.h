// archive/extensions.h: every extension our builder's installers carry beyond the format, in one
// place. Each is switched on only by something the format leaves unused, so an installer made by
// another builder behaves exactly as the format says. (Switches of the command line that the
// format makes a usage error, such as /q, are the command line's: startup/command_line.h.)
//
// 1. ProductFlags bits the format leaves unused (ExtensionFlagBit below); our builder sets them only
//    when the project asks.
//
// 2. The integrity record, in field 37 of the settings block (20 bytes the format reads past; other
//    builders leave them zero). Present when its first word is kIntegrityTag. Little-endian:
//      0  u32  kIntegrityTag
//      4  u32  dataHash       Crc32c of the stored file data (DataSize bytes, packed or not), so
//                             bytes moved by a multiple of four no longer pass (DataChecksum adds
//                             words and cannot see it)
//      8  u32  installerBytes the file data bytes the installer file holds (section and after it)
//     12  u32  volumeBytes    the file data bytes of each volume but the last (its tag not counted)
//     16  u16  volumeCount    the number of volume files
//     18  u8   windowLog2     the packer's match window, as a power of two (0: not declared, or
//                             the data are not packed): no match of the packed file data reaches
//                             back more than 2^windowLog2 - 64 bytes (RingReach), so the stream may
//                             be unpacked through a ring of 2^windowLog2 bytes
//                             (archive/ring_unpack.h) instead of one buffer of its whole size. Our
//                             builder declares 2^25; the stub takes 2^20..2^26
//                             (archive/file_data.h)
//     19  u8   0              reserved
//    With the record the stub checks dataHash once the stream is complete (code 55, as for
//    DataChecksum), and every size against the record before it asks for a volume, so a cut
//    download or a short volume ends with a code (91-93) instead of a prompt for a disk that never
//    existed. The record lies inside the settings block, whose checksum is SettingsKey.
//
// 3. A value of ours in the product's uninstall key, "XaruCreatedInstallDir" (install/uninstall_key.h):
//    whether the installation created InstallDir. The uninstaller's option remove-whole-directory
//    removes the tree only then; an entry without the value keeps the format's rule.
#ifndef ARCHIVE_EXTENSIONS_H
#define ARCHIVE_EXTENSIONS_H

#include <stdint.h>

enum ExtensionFlagBit : int32_t {
  // The process exit code tells how the run ended (process/exit_code.h) instead of always 1.
  kFlagExitCodes = 56,
  // The installation run keeps a journal of its changes and undoes them when it ends before it is
  // complete, or at the next start after it was killed (install/run_journal.h). Set by default.
  kFlagRollback = 57
};

const uint32_t kIntegrityTag = 0x31524958u;  // "XIR1"
const int32_t kIntegrityRecordSize = 20;

struct IntegrityRecord {
  bool present = false;  // the tag was found
  uint32_t dataHash = 0;
  uint32_t installerBytes = 0;
  uint32_t volumeBytes = 0;
  uint16_t volumeCount = 0;
  uint8_t windowLog2 = 0;
};

// CorruptArchive codes that only an installer with the record can end with.
enum IntegrityCode : int32_t {
  kCodeBeyondRecordedVolumes = 91,  // the data needs a volume past the recorded count, or the
                                    //   record's sizes do not add up to DataSize
  kCodeInstallerShort = 92,         // the installer file holds fewer data bytes than recorded
  kCodeVolumeSizeDiffers = 93       // a volume holds another number of bytes than recorded
};

// The record in the 20 bytes at `bytes`; `present` is false without the tag.
IntegrityRecord ReadIntegrityRecord(const uint8_t* bytes);
// Stores `record` with its tag into the 20 bytes at `bytes`.
void StoreIntegrityRecord(const IntegrityRecord& record, uint8_t* bytes);

// Whether the record's sizes add up to `dataSize`: every volume holds at least one byte, the last
// at most volumeBytes.
bool RecordFitsDataSize(const IntegrityRecord& record, int64_t dataSize);

// The data bytes volume `number` (2 for the first) holds by the record; -1 past the recorded
// count. Only meaningful when RecordFitsDataSize.
int64_t RecordedVolumeBytes(const IntegrityRecord& record, int64_t dataSize, int32_t number);

#endif
