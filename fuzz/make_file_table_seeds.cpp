// fuzz/make_file_table_seeds.cpp: writes the file-table fuzzer's seed corpus, streams made by the
// builder's file table writer with the size table in front, into the directory named first on
// the command line (scripts/fuzz.sh passes the target's name after it).
#include <stdio.h>

#include <string>
#include <vector>

#include "builder/file_table.h"

namespace {

// Entries are gathered in `stream` while the sizes go straight into `seed`, because the fuzzer
// expects the count byte and the whole size table before the first entry. The count is a single
// byte, so a table may hold at most 255 records.
std::vector<uint8_t> Seed(const std::vector<FileRecord>& records) {
  std::vector<uint8_t> stream;
  std::vector<uint8_t> seed(1, static_cast<uint8_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    // The length follows the index: record 0 has no data, record 1 has seven 'b' and record 3 has
    // 21 'd'.
    std::string data(i * 7, static_cast<char>('a' + i));
    AppendFileEntry(stream, records[i], reinterpret_cast<const uint8_t*>(data.data()), data.size());
    uint32_t size = static_cast<uint32_t>(data.size());
    // Lowest byte first, as the fuzzer reads it: 21 is stored as 21, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) seed.push_back(static_cast<uint8_t>(size >> shift));
  }
  seed.insert(seed.end(), stream.begin(), stream.end());
  return seed;
}

std::vector<std::vector<FileRecord>> SeedTables() {
  FileRecord plain;
  plain.name = "bin\\editor.exe";
  FileRecord shortcut = plain;
  shortcut.kind = kInstallFolderStartup;
  shortcut.flags = kDesktopShortcut | kStartMenuShortcut | kPlaceIfMissing;
  shortcut.caption = "Acme";
  shortcut.shortcutIcon = "acme.ico";
  shortcut.shortcutArguments = "-q";
  shortcut.targetOverride = "sub\\";
  shortcut.stamp = {2024, 5, 31, 18, 30, 0};
  FileRecord renamed = plain;
  renamed.kind = kSharedFolder;
  renamed.targetOverride = "readme2.txt";
  FileRecord system = plain;
  system.kind = kSystemComServer;
  system.flags = kInUninstallFolder | kPermanent;
  system.caption = "5.0.2.1";
  // The empty table gives a seed of just one zero byte, which the fuzzer still accepts. The others
  // hold one plain record and then all four variants, copies of `plain` that differ only in the
  // fields set above.
  return {{}, {plain}, {plain, shortcut, renamed, system}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s DIRECTORY [TARGET]\n", argv[0]);
    return 2;
  }
  std::vector<std::vector<FileRecord>> tables = SeedTables();
  for (size_t i = 0; i < tables.size(); ++i) {
    std::vector<uint8_t> seed = Seed(tables[i]);
    std::string path = std::string(argv[1]) + "/file-table-" + std::to_string(i);
    FILE* file = fopen(path.c_str(), "wb");
    // The order matters: a null file stops the test before fwrite, and fclose is included because
    // buffered bytes may fail to reach the disk only then.
    if (!file || fwrite(seed.data(), 1, seed.size(), file) != seed.size() || fclose(file) != 0) {
      fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
