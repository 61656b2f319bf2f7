// archive/format.h: the installer's container format, shared by the stub (reader) and the builder (writer).
//
// An installer is the stub executable with one more PE section, ".xaru", appended as its last
// section. Every integer below is little-endian.
//
//   installer file                                  payload section ".xaru" (SectionStart = image base + rva)
//   +---------------------------+ 0                 +--------------------------------------+ 0
//   | DOS header                |                   | archive header, 32-bit words:        |
//   |   u16 at 60 -> PE header  |                   |   1 Magic          0xA4F23DE5        |
//   | PE signature, COFF header |                   |   2 BuilderVersion 1600 = 16.0       |
//   | optional header           |                   |   3 SettingsSize   1..52,428,799     |
//   | section table (40 bytes   |                   |   4 SettingsKey    = Checksum(unpacked settings)
//   |   each), ".xaru" last     |                   |   5 StubChecksum   = Checksum(file[0, PayloadFileOffset))
//   +---------------------------+ first section     |   6 PayloadEnd     end of the file data in the section
//   | the stub's sections       |                   |   7 FileCount                        |
//   | (file alignment 0x1000)   |                   |   8 DataSize       stored file data  |
//   +---------------------------+ PayloadFileOffset |   9 DataChecksum   Checksum(stored file data)
//   | ".xaru" raw data, at a    |  (4 KiB aligned)  |  10 FileSizes[FileCount]             |
//   |   4 KiB-aligned offset,   |                   +--------------------------------------+
//   |   PayloadRawSize bytes, a |                   | settings block, SettingsSize bytes:  |
//   |   multiple of the section |                   |   scrambled with SettingsKey, then   |
//   |   alignment (zero padded) |                   |   a packed block (below)             |
//   +---------------------------+                   +--------------------------------------+ DataStart
//   | optional tail: file data  |                   | file data (the part inside the       |
//   |   read from the file when |                   |   section), ends at PayloadEnd       |
//   |   DataOutsideImage is set |                   +--------------------------------------+
//   +---------------------------+                   | zero padding up to PayloadRawSize    |
//   | optional: a signature's   |                   +--------------------------------------+
//   |   certificate table       |
//   +---------------------------+ OwnFileSize
//
// The uninstaller is the bytes before PayloadFileOffset without the section, nothing after it; the
// two fields a signature sets are cleared there and counted as zero in StubChecksum
// (archive/signature_fields.h).
//   volume files "%s%d.XAR" (2, 3, ...): u32 tag (FirstVolumeTag, +1, ...), then the next bytes of the data.
//
// The settings block's fields and the file table are described with their readers
// (archive/settings_*.h and the file-data reader); this header holds what frames them.
//
// Our builder's installers also carry, in the settings block's 20 reserved bytes (field 37), a
// tagged integrity record: a CRC-32C of the stored file data and how the data is divided between
// the installer and the volumes. Every extension beyond the format, that record's layout included,
// is declared in archive/extensions.h; an installer without the tag reads exactly as described here.
//
// A packed block (settings, and the file data when it is stored packed):
//   u32 kPackedBlockMagic, i32 unpacked size, then a bit stream of tokens, least significant bit first:
//     0   literal run   n = ReadVar(2, 2) + 1, then 8*n bits holding n bytes
//     10  match         length = ReadVar(2, 1) + 4, distance = ReadVar(12, 2) + 4, distance >= length
//     11  fill          8 bits byte b, n = ReadVar(1, 1) + 3: n copies of b
//   ReadVar(base, step): a run of 1 bits ended by a 0 (each 1 adds step to the width), then
//   min(width, 32) bits of value. Bits after the last token are ignored.
//
// Scrambling XORs the block with the key's four bytes repeated. Checksum: see core/checksum.h.
#ifndef ARCHIVE_FORMAT_H
#define ARCHIVE_FORMAT_H

#include <stdint.h>

// --- Archive header ---
const uint32_t kArchiveMagic = 0xA4F23DE5u;
const uint32_t kBuilderVersion = 1600;           // hundredths: 16.0; the stub refuses 1601 and above
const double kReaderVersion = 16.0;
const uint32_t kMaxSettingsSize = 52428799u;     // checked as SettingsSize - 1 <= 0x31FFFFE (unsigned)
const uint32_t kMaxFileSize = 0x40000000u;       // an entry of FileSizes may not exceed it (unsigned)

// Word positions of the fixed header fields (FileSizes follows the last one).
enum ArchiveHeaderWord {
  kWordMagic = 0,
  kWordBuilderVersion,
  kWordSettingsSize,
  kWordSettingsKey,
  kWordStubChecksum,
  kWordPayloadEnd,
  kWordFileCount,
  kWordDataSize,
  kWordDataChecksum,
  kFixedHeaderWords
};
const int32_t kFixedHeaderSize = kFixedHeaderWords * 4;

// --- Packed blocks, scrambling and checksums ---
const uint32_t kPackedBlockMagic = 0x9EC72BA1u;
const int32_t kPackedHeaderSize = 8;             // magic, unpacked size; the token bits start at bit 64
// The longest content a String can hold: its buffer of at most 0x3FFFFFFF bytes also takes the
// terminator and 32 bytes of headroom.
const int32_t kMaxUnpackedSize = 0x3FFFFFFF - 33;

const int32_t kMinMatchLength = 4;
const int32_t kMinMatchDistance = 4;
const int32_t kMinFillLength = 3;
const int32_t kMaxReadVarWidth = 32;             // a ReadVar reads at most 32 value bits

// ReadVar parameters of each token field.
const int32_t kLiteralBase = 2, kLiteralStep = 2;
const int32_t kLengthBase = 2, kLengthStep = 1;
const int32_t kDistanceBase = 12, kDistanceStep = 2;
const int32_t kFillBase = 1, kFillStep = 1;

struct PackedBlockHeader {
  uint32_t magic;
  int32_t unpackedSize;
};
static_assert(sizeof(PackedBlockHeader) == kPackedHeaderSize, "packed block header is two words");

// --- PE headers, as the stub walks them and the builder writes them ---
const char kPayloadSectionName[] = ".xaru";      // compared byte-exactly with the 8-byte name field
const int32_t kPeOffsetField = 60;               // u16 (low half of the DOS header's e_lfanew)
const int32_t kMinPeOffset = 64;
const int32_t kMaxPeOffset = 4096;
const int32_t kMinSectionCount = 4;
const int32_t kMaxSectionCount = 99;

// Offsets from the PE signature.
const int32_t kPeSectionCount = 6;               // u16
const int32_t kPeOptionalHeaderSize = 20;        // u16; the section table follows the optional header
const int32_t kPeOptionalHeader = 24;
const int32_t kPeSizeOfInitializedData = 32;     // u32
const int32_t kPeSectionAlignment = 56;          // u32
const int32_t kPeFileAlignment = 60;             // u32
const int32_t kPeSizeOfImage = 80;               // u32
const int32_t kPeSizeOfHeaders = 84;             // u32

// A section table entry.
struct PeSectionEntry {
  char name[8];
  uint32_t virtualSize;
  uint32_t virtualAddress;
  uint32_t rawSize;
  uint32_t rawPointer;
  uint32_t relocationsPointer;
  uint32_t lineNumbersPointer;
  uint16_t relocationCount;
  uint16_t lineNumberCount;
  uint32_t characteristics;
};
const int32_t kSectionEntrySize = 40;
static_assert(sizeof(PeSectionEntry) == kSectionEntrySize, "a section table entry is 40 bytes");
const int32_t kEntryVirtualSize = 8;
const int32_t kEntryVirtualAddress = 12;
const int32_t kEntryRawSize = 16;
const int32_t kEntryRawPointer = 20;
const int32_t kEntryCharacteristics = 36;
const uint32_t kPayloadSectionFlags = 0x40000040u;  // initialised data, readable
const uint32_t kPayloadAlignment = 0x1000;          // raw data offset, so the loader can map it

// --- Volumes ---
const char kVolumeNameFormat[] = "%s%d.XAR";
const int32_t kVolumeTagSize = 4;

// --- CorruptArchive codes of the payload section and its header ---
// Codes 80 and above are bounds faults: a damaged header or table that would make a reader leave
// the payload section, the stream or the bytes before the payload.
enum PayloadCorruptCode {
  kCodePayloadPointerZero = 9,        // the payload entry's pointer to raw data is zero
  kCodePayloadSeekFailed = 10,        // the file position cannot be moved to the payload's raw data
  kCodeBadMagic = 20,                 // Magic differs from 0xA4F23DE5
  kCodeBadSettingsSize = 22,          // SettingsSize outside 1..52,428,799
  kCodeNegativeFileCount = 27,        // FileCount negative
  kCodeFileSizeTooLarge = 28,         // an entry of FileSizes above 0x40000000
  kCodeNegativeDataSize = 29,         // DataSize negative
  kCodeStubUnreadable = 35,           // the bytes before the payload cannot be read
  kCodeStubChecksum = 40,             // their checksum differs from StubChecksum (with flag bit 32)
  kCodeBadPeOffset = 43,              // the PE header offset cannot be read or lies outside 64..4096
  kCodeBadSectionCount = 44,          // the section count cannot be read or lies outside 4..99
  kCodeNegativePayloadEnd = 45,       // PayloadEnd negative

  kCodeWordPastSection = 80,          // a 32-bit read (header field, FileSizes entry, table word) would
                                      //   run past the end of the section or stream
  kCodeTextPastSection = 81,          // a text has no terminating zero before the end of the section
                                      //   or stream
  kCodeBytesPastSection = 82,         // a run of bytes (the settings block, a file's data, a stamp)
                                      //   would run past the end of the section or stream
  kCodePayloadEndOutside = 83,        // PayloadEnd lies before DataStart or past the end of the section
  kCodeSectionTableUnreadable = 84,   // the section table runs past the end of the program file
  kCodePayloadOutsideImage = 85,      // the payload section does not lie inside the loaded image
  kCodeSectionTableOutsideStub = 86   // the section table does not lie inside the bytes before the
                                      //   payload (uninstaller image)
  // 87: a blob of the settings block runs past its end (kCodeBlobPastBlock, archive/settings_format.h)
  // 88: a FileEntry runs past the end of the file-data stream (kCodeEntryPastStream,
  //     archive/file_entry_reader.h)
  // 89: a volume holds more bytes than the stream still misses (kCodeVolumeTooLarge,
  //     archive/file_data.h)
  // 90: DataSize is more than a buffer can hold (kCodeDataSizeTooLarge, archive/file_data.h)
  // 91-93: the integrity record's size checks (archive/extensions.h)
};

#endif
