// builder/temporary_file_host.cpp: mkstemp, mkdtemp and rename.
#include "builder/temporary_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <vector>

namespace {

std::vector<char> Pattern(const std::string& prefix) {
  std::string pattern = prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back(0);
  return name;
}

}  // namespace

int CreateTemporaryFile(const std::string& prefix, std::string& path) {
  std::vector<char> name = Pattern(prefix);
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) return -1;
  path = name.data();
  // mkstemp creates the file readable by its owner only; give it the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  return descriptor;
}

bool CreateTemporaryFolder(const std::string& prefix, std::string& path) {
  std::vector<char> name = Pattern(prefix);
  if (mkdtemp(name.data()) == nullptr) return false;
  path = name.data();
  return true;
}

bool MoveFileOver(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }
