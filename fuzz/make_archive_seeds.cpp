// fuzz/make_archive_seeds.cpp: writes the seed corpus of one of the container-format fuzzers into a
// directory: make_archive_seeds DIR TARGET, TARGET one of unpack_fuzz, archive_header_fuzz,
// payload_walk_fuzz, packer_round_trip_fuzz. Seeds are made by the builder's packer and writers.
#include <stdio.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "builder/header_writer.h"
#include "builder/packer.h"
#include "builder/pe_writer.h"
#include "tests/host/pe_test_util.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The period is cut off wherever `size` falls: "xyz" over 500 bytes gives 166 full periods and
// then "xy". `period` must not be empty, since its length is the divisor of the index.
Bytes Repeat(const std::string& period, size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(period[i % period.size()]);
  return bytes;
}

// The first bytes of a file of the machine (executable code, tables, text), empty when absent.
Bytes MachineFile(const char* path, size_t limit) {
  // A file that cannot be opened leaves the stream failed, so both iterators already compare equal
  // and the result is empty rather than an error. The whole file is read before the cut to
  // `limit`.
  std::ifstream file(path, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() > limit) bytes.resize(limit);
  return bytes;
}

std::vector<Bytes> Samples() {
  std::vector<Bytes> samples = {Bytes(), Text("a"), Text("hello, hello, hello world"), Bytes(300, 0),
                                Repeat("xyz", 500), Repeat("install the file\r\n", 2000)};
  Bytes mixed = Text("header");
  mixed.insert(mixed.end(), 40, 0xFF);
  Bytes words = Repeat("archive section data ", 700);
  mixed.insert(mixed.end(), words.begin(), words.end());
  samples.push_back(mixed);
  // Files missing on this machine are skipped, so the list holds 7 to 10 samples and the seed
  // numbering derived from it can differ between machines. The seven built above are always there.
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/libc.so.6", "/usr/share/common-licenses/GPL-3",
                           "/usr/i686-w64-mingw32/lib/libkernel32.a"}) {
    Bytes file = MachineFile(path, 16384);
    if (!file.empty()) samples.push_back(file);
  }
  return samples;
}

std::vector<Bytes> UnpackSeeds() {
  std::vector<Bytes> seeds;
  // Each sample is packed at both ends of the level range, so sample i becomes seeds 2i and 2i+1.
  for (const Bytes& sample : Samples()) {
    seeds.push_back(PackBlock(sample, kMinPackLevel));
    seeds.push_back(PackBlock(sample, kMaxPackLevel));
  }
  return seeds;
}

// The key and the block must come from the same sealing, because the reader unscrambles the block
// with the header's key. `dataSize` is taken from `data` itself, while `fileSizes` goes in as
// given and is not compared with it: HeaderSeeds lists 5, 0 and 12 beside 10 bytes of data.
Bytes Section(const Bytes& settings, std::vector<uint32_t> fileSizes, const Bytes& data) {
  ArchiveHeaderFields fields;
  SealedSettings sealed = SealSettings(settings, kDefaultPackLevel);
  fields.settingsKey = sealed.key;
  fields.fileSizes = fileSizes;
  fields.dataSize = static_cast<uint32_t>(data.size());
  return BuildPayloadSection(fields, sealed.block, data.data(), data.size());
}

std::vector<Bytes> HeaderSeeds() {
  return {Section(Text("settings"), {}, Bytes()), Section(Repeat("English\0", 400), {5, 0, 12}, Text("file data!")),
          Section(MachineFile("/usr/share/common-licenses/GPL-3", 4000), {3}, Text("abc"))};
}

std::vector<Bytes> PayloadSeeds() {
  // One section serves all three seeds, which therefore differ only in the stub in front and in
  // the extra text passed with the last.
  Bytes section = Section(Text("settings"), {4}, Text("data"));
  return {AppendPayloadSection(MakeTestStub(4), section), AppendPayloadSection(MakeTestStub(6, 0x1000, 0x1000, 0x1000), section),
          AppendPayloadSection(MakeTestStub(5), section, Text("overlay"))};
}

std::vector<Bytes> RoundTripSeeds() {
  std::vector<Bytes> seeds;
  uint8_t level = 0;
  // The loop takes a copy because a level byte is put in front of the sample. The level counts up
  // with the samples: the empty one becomes the single byte 0, and "a" becomes 1 followed by 'a'.
  for (Bytes sample : Samples()) {
    sample.insert(sample.begin(), level++);
    seeds.push_back(sample);
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: make_archive_seeds DIR TARGET\n");
    return 2;
  }
  std::string target = argv[2];
  // An unknown target yields an empty list, which the check below reports. Every known target
  // yields at least one seed even when no machine file is found.
  std::vector<Bytes> seeds = target == "unpack_fuzz"            ? UnpackSeeds()
                             : target == "archive_header_fuzz"  ? HeaderSeeds()
                             : target == "payload_walk_fuzz"    ? PayloadSeeds()
                             : target == "packer_round_trip_fuzz" ? RoundTripSeeds()
                                                                  : std::vector<Bytes>();
  if (seeds.empty()) {
    fprintf(stderr, "make_archive_seeds: no seeds for %s\n", argv[2]);
    return 2;
  }
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::string path = std::string(argv[1]) + "/seed-" + std::to_string(i);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    // A failed open also leaves the stream failed and turns the write into a no-op, so this one
    // test covers a missing directory as well as a failed write.
    if (!file) {
      fprintf(stderr, "make_archive_seeds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
