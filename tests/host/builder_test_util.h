// tests/host/builder_test_util.h: a scratch directory for the builder's tests: project files,
// product files, stubs and the builder's output.
#ifndef TESTS_HOST_BUILDER_TEST_UTIL_H
#define TESTS_HOST_BUILDER_TEST_UTIL_H

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "builder/temporary_file.h"

// A directory under the system's temporary directory, removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    CreateTemporaryFolder((std::filesystem::temp_directory_path() / "xarbuild-test-").string(), path);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::string Path(const std::string& name) const { return path + "/" + name; }

  // Writes `bytes` to `name` (creating its directories) and returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = Path(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }

  std::vector<uint8_t> Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  // The names of the files in the directory, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path;
};

#endif
