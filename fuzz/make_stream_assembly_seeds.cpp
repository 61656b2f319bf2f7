// fuzz/make_stream_assembly_seeds.cpp: writes the stream-assembly fuzzer's seed corpus: file-data
// streams made by the builder's file table writer, stored plain and packed, each with a plan for
// every kind of damage (layout in fuzz/stream_assembly_fuzz.cpp), into the directory named first
// on the command line.
#include <stdio.h>

#include <string>
#include <vector>

#include "builder/file_table.h"
#include "builder/packer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The stored data of `count` files with their FileSizes table in front.
Bytes Table(int count, bool packed) {
  Bytes stream, table;
  for (int i = 0; i < count; ++i) {
    FileRecord record;
    record.name = "dir\\file" + std::to_string(i) + ".txt";
    std::string data(static_cast<size_t>(300 * i + 5), static_cast<char>('a' + i));
    for (size_t j = 0; j < data.size(); j += 7) data[j] = static_cast<char>(j);
    AppendFileEntry(stream, record, reinterpret_cast<const uint8_t*>(data.data()), data.size());
    for (int shift = 0; shift < 32; shift += 8)
      table.push_back(static_cast<uint8_t>(data.size() >> shift));
  }
  Bytes stored = packed && !stream.empty() ? PackBlock(stream) : stream;
  table.insert(table.end(), stored.begin(), stored.end());
  return table;
}

bool Write(const std::string& path, const Bytes& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  return file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s DIRECTORY [TARGET]\n", argv[0]);
    return 2;
  }
  int number = 0;
  for (int count : {0, 1, 4}) {
    for (int packed = 0; packed < 2; ++packed) {
      Bytes stored = Table(count, packed != 0);
      for (int damage = 0; damage < 12; ++damage) {
        Bytes plan = {static_cast<uint8_t>(1 | packed << 1), 3, 0x40, 0, static_cast<uint8_t>(damage),
                      1, 0x10, 0, 0x44, 0, static_cast<uint8_t>(count), 2, 1, 0, 0, 0};
        plan.insert(plan.end(), stored.begin(), stored.end());
        std::string path = std::string(argv[1]) + "/stream-" + std::to_string(number++);
        if (!Write(path, plan)) {
          fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
          return 1;
        }
      }
    }
  }
  return 0;
}
