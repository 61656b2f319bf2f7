// tests/host/stream_assembly_test.cpp: the integrity record's bytes and sizes, CRC-32C, and the
// volume loop with and without the record: what is taken, what is asked for again, and which code
// ends a cut installer, a cut or grown volume, or a volume past the recorded count.
#include "archive/stream_assembly.h"

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/crc32c.h"
#include "core/little_endian.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Crc32c, MatchesTheCheckValueAndSeesMovedWords) {
  EXPECT_EQ(Crc32c(0, "123456789", 9), 0xE3069283u);
  EXPECT_EQ(Crc32c(0, nullptr, 5), 0u);
  // Continuing over pieces gives the hash of the whole, for every split (the 8-byte steps too).
  const char text[] = "the stored data of an installer, in pieces";
  uint32_t whole = Crc32c(0, text, sizeof text - 1);
  for (size_t split = 0; split < sizeof text; ++split)
    EXPECT_EQ(Crc32c(Crc32c(0, text, split), text + split, sizeof text - 1 - split), whole);
  uint8_t words[8] = {1, 2, 3, 4, 5, 6, 7, 8}, swapped[8] = {5, 6, 7, 8, 1, 2, 3, 4};
  EXPECT_NE(Crc32c(0, words, 8), Crc32c(0, swapped, 8));
}

TEST(IntegrityRecord, IsPresentOnlyWithItsTagAndKeepsItsFields) {
  uint8_t zeros[kIntegrityRecordSize] = {};
  EXPECT_FALSE(ReadIntegrityRecord(zeros).present);  // another builder's field 37
  IntegrityRecord record;
  record.dataHash = 0xDEADBEEF;
  record.installerBytes = 1234;
  record.volumeBytes = 40000;
  record.volumeCount = 3;
  record.windowLog2 = 24;
  uint8_t bytes[kIntegrityRecordSize];
  StoreIntegrityRecord(record, bytes);
  EXPECT_EQ(LoadU32(bytes), kIntegrityTag);
  EXPECT_EQ(bytes[18], 24);
  EXPECT_EQ(bytes[19], 0);
  IntegrityRecord read = ReadIntegrityRecord(bytes);
  EXPECT_TRUE(read.present);
  EXPECT_EQ(read.dataHash, 0xDEADBEEFu);
  EXPECT_EQ(read.installerBytes, 1234u);
  EXPECT_EQ(read.volumeBytes, 40000u);
  EXPECT_EQ(read.volumeCount, 3);
  EXPECT_EQ(read.windowLog2, 24);
}

IntegrityRecord Record(uint32_t installer, uint32_t perVolume, uint16_t count) {
  IntegrityRecord record;
  record.present = true;
  record.installerBytes = installer;
  record.volumeBytes = perVolume;
  record.volumeCount = count;
  return record;
}

TEST(IntegrityRecord, SizesMustAddUpToTheData) {
  EXPECT_TRUE(RecordFitsDataSize(Record(100, 0, 0), 100));
  EXPECT_FALSE(RecordFitsDataSize(Record(100, 0, 0), 101));
  EXPECT_TRUE(RecordFitsDataSize(Record(100, 40, 3), 100 + 40 + 40 + 1));
  EXPECT_TRUE(RecordFitsDataSize(Record(100, 40, 3), 100 + 120));
  EXPECT_FALSE(RecordFitsDataSize(Record(100, 40, 3), 100 + 80));      // the last would be empty
  EXPECT_FALSE(RecordFitsDataSize(Record(100, 40, 3), 100 + 121));     // or longer than the others
  EXPECT_FALSE(RecordFitsDataSize(Record(200, 40, 1), 100));
  EXPECT_EQ(RecordedVolumeBytes(Record(100, 40, 3), 181, 2), 40);
  EXPECT_EQ(RecordedVolumeBytes(Record(100, 40, 3), 181, 4), 1);
  EXPECT_EQ(RecordedVolumeBytes(Record(100, 40, 3), 181, 5), -1);
  EXPECT_EQ(RecordedVolumeBytes(Record(100, 40, 3), 181, 1), -1);
}

TEST(StreamAssembly, TheInstallersPartIsWhatTheRecordSays) {
  int32_t code = -1;
  IntegrityRecord none;
  EXPECT_EQ(InstallerPartLength(none, 500, 300, code), 300);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(InstallerPartLength(none, 100, 300, code), 100);  // the rest from volumes
  EXPECT_EQ(code, 0);
  // With the record: exactly its bytes (a signature appended to the file is not data), a short
  // file is a cut download, and sizes that do not add up are a damaged record.
  EXPECT_EQ(InstallerPartLength(Record(100, 200, 1), 150, 300, code), 100);
  EXPECT_EQ(code, 0);
  InstallerPartLength(Record(100, 200, 1), 99, 300, code);
  EXPECT_EQ(code, kCodeInstallerShort);
  InstallerPartLength(Record(300, 0, 0), 299, 300, code);
  EXPECT_EQ(code, kCodeInstallerShort);
  InstallerPartLength(Record(100, 100, 1), 100, 300, code);
  EXPECT_EQ(code, kCodeBeyondRecordedVolumes);
}

// Volumes in memory; each look after a failure is written down, and the source gives up after
// `patience` looks.
struct MemoryVolumes {
  std::vector<Bytes> files;  // volume 2 first, tag included
  std::vector<VolumeOpening> openings;
  int32_t patience = 0;
  std::string looks;  // one letter per look: a absent, h held, f folder, w wrong; the attempt
  const Bytes* open = nullptr;
  size_t position = 0;

  void NextVolume(int32_t, int32_t) {}
  VolumeOpening Open(int32_t number, int64_t& size) {
    size_t index = static_cast<size_t>(number - 2);
    if (index >= files.size()) return kVolumeAbsent;
    if (index < openings.size() && openings[index] != kVolumeOpened) return openings[index];
    open = &files[index];
    position = 0;
    size = static_cast<int64_t>(open->size());
    return kVolumeOpened;
  }
  bool Read(void* destination, int32_t n) {
    if (position + static_cast<size_t>(n) > open->size()) return false;
    memcpy(destination, open->data() + position, static_cast<size_t>(n));
    position += static_cast<size_t>(n);
    return true;
  }
  void Close() { open = nullptr; }
  bool LookAgain(int32_t, VolumeProblem problem, int32_t attempt) {
    looks += "ahfw"[problem];
    looks += std::to_string(attempt);
    return static_cast<int32_t>(looks.size() / 2) <= patience;
  }
};

const uint32_t kTag = 700;

Bytes Volume(uint32_t tag, size_t bytes, uint8_t fill) {
  Bytes volume(4 + bytes, fill);
  StoreU32(volume.data(), tag);
  return volume;
}

TEST(StreamAssembly, VolumeLoopWithAndWithoutTheRecord) {
  // 100 bytes in the installer, volumes of 40, 40 and 20 bytes.
  const int32_t dataSize = 200;
  struct Case {
    const char* what;
    bool recorded;
    void (*damage)(MemoryVolumes&);
    int32_t code;
    bool gaveUp;
    int32_t volume;
    const char* looks;
  } cases[] = {
      {"all there", true, [](MemoryVolumes&) {}, 0, false, 0, ""},
      {"all there, no record", false, [](MemoryVolumes&) {}, 0, false, 0, ""},
      {"a volume cut short", true, [](MemoryVolumes& v) { v.files[1].resize(30); }, 93, false, 3, ""},
      {"a volume grown", true, [](MemoryVolumes& v) { v.files[0].push_back(1); }, 93, false, 2, ""},
      // Without the record a cut volume leaves bytes missing: the loop asks for a part that
      // never existed (what the record prevents).
      {"cut, no record", false, [](MemoryVolumes& v) { v.files[1].resize(30); }, 0, true, 5, "a1"},
      {"the last grown, no record", false, [](MemoryVolumes& v) { v.files[2].push_back(1); }, 89,
       false, 4, ""},
      {"a missing volume is asked for", true, [](MemoryVolumes& v) { v.files.pop_back(); }, 0, true,
       4, "a1"},
      {"a wrong tag, then absent", true, [](MemoryVolumes& v) { v.files[0][0] ^= 1; }, 0, true, 2,
       "w2"},
      {"held open", true, [](MemoryVolumes& v) { v.openings = {kVolumeHeld}; }, 0, true, 2, "h1"},
      {"a folder", true, [](MemoryVolumes& v) { v.openings = {kVolumeOpened, kVolumeIsFolder}; }, 0,
       true, 3, "f1"},
      {"only a tag", true, [](MemoryVolumes& v) { v.files[0].resize(4); }, 0, true, 2, "w2"},
  };
  for (const Case& c : cases) {
    MemoryVolumes volumes;
    volumes.files = {Volume(kTag, 40, 2), Volume(kTag + 1, 40, 3), Volume(kTag + 2, 20, 4)};
    c.damage(volumes);
    IntegrityRecord record = c.recorded ? Record(100, 40, 3) : IntegrityRecord();
    Bytes buffer(dataSize, 0);
    AssemblyOutcome outcome = AssembleVolumes(buffer.data(), dataSize, 100, kTag, record, volumes);
    EXPECT_EQ(outcome.code, c.code) << c.what;
    EXPECT_EQ(outcome.gaveUp, c.gaveUp) << c.what;
    EXPECT_EQ(outcome.volume, c.volume) << c.what;
    EXPECT_EQ(volumes.looks, c.looks) << c.what;
    if (c.code == 0 && !c.gaveUp) {
      EXPECT_EQ(buffer[100], 2) << c.what;
      EXPECT_EQ(buffer[199], 4) << c.what;
    }
  }
}

// A volume that arrives after the first look is taken.
struct ArrivingVolume : MemoryVolumes {
  bool LookAgain(int32_t number, VolumeProblem problem, int32_t attempt) {
    openings.clear();
    return MemoryVolumes::LookAgain(number, problem, attempt);
  }
};

TEST(StreamAssembly, APatientSourceIsAskedUntilTheVolumeComes) {
  ArrivingVolume volumes;
  volumes.files = {Volume(kTag, 10, 9)};
  volumes.openings = {kVolumeAbsent};
  volumes.patience = 1;
  Bytes buffer(10, 0);
  AssemblyOutcome outcome = AssembleVolumes(buffer.data(), 10, 0, kTag, IntegrityRecord(), volumes);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_FALSE(outcome.gaveUp);
  EXPECT_EQ(volumes.looks, "a1");
  EXPECT_EQ(buffer[9], 9);
}

TEST(StreamAssembly, TheRecordedHashRefusesMovedBytes) {
  Bytes data(64);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  IntegrityRecord record = Record(64, 0, 0);
  record.dataHash = Crc32c(0, data.data(), 64);
  EXPECT_EQ(CheckRecordedHash(record, data.data(), 64), 0);
  std::swap_ranges(data.begin() + 8, data.begin() + 12, data.begin() + 32);
  EXPECT_EQ(CheckRecordedHash(record, data.data(), 64), 55);
  EXPECT_EQ(CheckRecordedHash(IntegrityRecord(), data.data(), 64), 0);  // no record: no check
}

}  // namespace
