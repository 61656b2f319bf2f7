// fuzz/stream_assembly_fuzz.cpp: the file data put together from an installer part and volumes
// that the target cuts from the input, damaged as the input says, then checked (DataChecksum and
// the integrity record), unpacked and walked as the file loop walks it. Whatever the damage, an
// installer with the record never accepts bytes other than the ones it was built with.
//
// Input: a 16-byte plan, then `count` little-endian FileSizes words (plan byte 10), then the stored
// data. Plan: 0 bit 0 record, bit 1 packed; 1 volume count (0-15); 2-3 installer part; 4 damage;
// 5 the damaged volume; 6-7 and 8-9 damage offsets or amounts; 10 file count; 11 give up after
// this many looks (mod 4); 12 how the damaged volume fails to open.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "archive/crc32c.h"
#include "archive/file_data.h"
#include "archive/file_entry_reader.h"
#include "archive/format.h"
#include "archive/section_cursor.h"
#include "archive/stream_assembly.h"
#include "archive/unpack.h"
#include "core/checksum.h"
#include "core/little_endian.h"

namespace {

using Bytes = std::vector<uint8_t>;

const size_t kPlanSize = 16;
const uint32_t kFirstTag = 0x5A5A0001u;

enum Damage {
  kNone, kSwapWords, kCutInstaller, kCutVolume, kWrongTag, kDropVolume, kGrowVolume,
  kCountUp, kCountDown, kSwapBlocks, kChangeByte, kUnopenable, kDamageKinds
};

struct MemoryVolumes {
  void NextVolume(int32_t, int32_t) {}
  std::vector<Bytes> files;         // volume 2 at index 0, tag included
  std::vector<VolumeOpening> openings;  // kVolumeOpened unless the plan says otherwise
  int32_t looks = 0;
  int32_t lookLimit = 0;
  const Bytes* open = nullptr;
  size_t position = 0;

  VolumeOpening Open(int32_t number, int64_t& size) {
    size_t index = static_cast<size_t>(number - 2);
    if (index >= files.size()) return kVolumeAbsent;
    if (openings[index] != kVolumeOpened) return openings[index];
    open = &files[index];
    position = 0;
    size = static_cast<int64_t>(open->size());
    return kVolumeOpened;
  }
  bool Read(void* destination, int32_t n) {
    if (open == nullptr || n < 0 || position + static_cast<size_t>(n) > open->size()) return false;
    memcpy(destination, open->data() + position, static_cast<size_t>(n));
    position += static_cast<size_t>(n);
    return true;
  }
  void Close() { open = nullptr; }
  bool LookAgain(int32_t, VolumeProblem, int32_t attempt) {
    if (attempt <= 0) abort();
    return ++looks <= lookLimit;
  }
};

void SwapRanges(Bytes& bytes, size_t a, size_t b, size_t width) {
  if (bytes.size() < width || a == b) return;
  a %= bytes.size() - width + 1;
  b %= bytes.size() - width + 1;
  if ((a > b ? a - b : b - a) < width) return;
  for (size_t i = 0; i < width; ++i) {
    uint8_t byte = bytes[a + i];
    bytes[a + i] = bytes[b + i];
    bytes[b + i] = byte;
  }
}

// Walks the file entries of the checked stream as the file loop does.
void WalkEntries(const uint8_t* stream, int32_t length, const uint32_t* sizes, int32_t count) {
  SectionCursor cursor;
  cursor.Reset(stream, length);
  for (int32_t i = 0; i < count; ++i) {
    FileEntry entry;
    if (ReadFileEntry(cursor, sizes[i], entry) != kEntryRead) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kPlanSize || size > 1 << 20) return 0;
  const uint8_t* plan = data;
  int32_t fileCount = plan[10];
  size_t tableSize = 4 * static_cast<size_t>(fileCount);
  if (size < kPlanSize + tableSize) return 0;
  std::vector<uint32_t> sizes(static_cast<size_t>(fileCount));
  for (int32_t i = 0; i < fileCount; ++i) sizes[i] = LoadU32(data + kPlanSize + 4 * i);
  Bytes original(data + kPlanSize + tableSize, data + size);
  int32_t dataSize = static_cast<int32_t>(original.size());

  // The builder's layout: the installer's part, then volumes of volumeBytes, the last one shorter.
  int64_t installerBytes = LoadU16(plan + 2) % (original.size() + 1);
  int64_t rest = dataSize - installerBytes;
  int32_t volumeCount = rest == 0 ? 0 : 1 + plan[1] % 15;
  int64_t volumeBytes = rest == 0 ? 0 : (rest + volumeCount - 1) / volumeCount;
  if (volumeCount > 0) volumeCount = static_cast<int32_t>((rest + volumeBytes - 1) / volumeBytes);
  IntegrityRecord record;
  record.present = (plan[0] & 1) != 0;
  record.dataHash = Crc32c(0, original.data(), dataSize);
  record.installerBytes = static_cast<uint32_t>(installerBytes);
  record.volumeBytes = static_cast<uint32_t>(volumeBytes);
  record.volumeCount = static_cast<uint16_t>(volumeCount);
  uint32_t dataChecksum = Checksum(original.data(), dataSize);

  int32_t damage = plan[4] % kDamageKinds;
  size_t a = LoadU16(plan + 6), b = LoadU16(plan + 8);
  Bytes moved = original;
  if (damage == kSwapWords) SwapRanges(moved, a & ~3u, b & ~3u, 4);
  if (damage == kSwapBlocks) SwapRanges(moved, (a & 7) * 512, (b & 7) * 512, 512);
  if (damage == kChangeByte && !moved.empty()) moved[a % moved.size()] ^= static_cast<uint8_t>(b | 1);

  Bytes installer(moved.begin(), moved.begin() + installerBytes);
  MemoryVolumes volumes;
  volumes.lookLimit = plan[11] % 4;
  const uint8_t* next = moved.data() + installerBytes;
  for (int32_t i = 0; i < volumeCount; ++i) {
    int64_t length = i + 1 < volumeCount ? volumeBytes : rest - (volumeCount - 1) * volumeBytes;
    Bytes file(4);
    StoreU32(file.data(), kFirstTag + static_cast<uint32_t>(i));
    file.insert(file.end(), next, next + length);
    next += length;
    volumes.files.push_back(file);
  }
  volumes.openings.assign(volumes.files.size(), kVolumeOpened);
  size_t target = volumes.files.empty() ? 0 : plan[5] % volumes.files.size();
  if (damage == kCutInstaller) installer.resize(installer.size() - a % (installer.size() + 1));
  if (!volumes.files.empty()) {
    Bytes& file = volumes.files[target];
    if (damage == kCutVolume) file.resize(file.size() - a % (file.size() + 1));
    if (damage == kWrongTag) file[a % 4] ^= 0x40;
    if (damage == kGrowVolume) file.insert(file.end(), 1 + a % 64, static_cast<uint8_t>(b));
    if (damage == kUnopenable) volumes.openings[target] = static_cast<VolumeOpening>(1 + plan[12] % 3);
    if (damage == kDropVolume) {
      volumes.files.erase(volumes.files.begin() + static_cast<long>(target));
      volumes.openings.pop_back();
    }
  }
  if (damage == kCountUp) ++record.volumeCount;
  if (damage == kCountDown && record.volumeCount > 0) --record.volumeCount;

  // The stub's order: the installer's part, the volumes, DataChecksum, the record's hash.
  int32_t code = 0;
  int64_t first = InstallerPartLength(record, static_cast<int64_t>(installer.size()), dataSize, code);
  if (code != 0) return 0;
  Bytes assembled(static_cast<size_t>(dataSize));
  if (first > 0) memcpy(assembled.data(), installer.data(), static_cast<size_t>(first));
  AssemblyOutcome outcome = AssembleVolumes(assembled.data(), dataSize, static_cast<int32_t>(first),
                                            kFirstTag, record, volumes);
  if (outcome.code != 0 || outcome.gaveUp) return 0;
  if (Checksum(assembled.data(), dataSize) != dataChecksum) return 0;
  if (CheckRecordedHash(record, assembled.data(), dataSize) != 0) return 0;
  // The record's promise: what passes is what was built.
  if (record.present && assembled != original) abort();
  if (damage == kNone && record.present && volumes.looks != 0) abort();

  const uint8_t* stream = assembled.data();
  int32_t length = dataSize;
  String unpacked;
  if ((plan[0] & 2) != 0 && dataSize != 0) {
    // A declared size is allocated whole, as the stub does; past 16 MiB that only slows the search.
    if (static_cast<uint32_t>(DeclaredUnpackedSize(assembled.data(), dataSize)) > 1u << 24) return 0;
    if (!UnpackStream(assembled.data(), dataSize, unpacked)) return 0;
    stream = reinterpret_cast<const uint8_t*>(unpacked.Data());
    length = unpacked.Length();
  }
  WalkEntries(stream, length, sizes.data(), fileCount);
  return 0;
}
