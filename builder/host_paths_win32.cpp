// builder/host_paths_win32.cpp: paths with either separator and drive letters, and the program's
// folder from its module file name.
#include "builder/host_paths.h"

#include <windows.h>

#include <vector>

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolutePath(const std::string& path) {
  if (!path.empty() && IsPathSeparator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2]);
}

size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsPathSeparator(folder.back()) ? folder + name : folder + '\\' + name;
}

std::string BuilderDirectory() {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      std::string program(path.data(), length);
      size_t slash = LastSeparator(program);
      return slash == std::string::npos ? std::string() : program.substr(0, slash);
    }
    path.resize(path.size() * 2);  // cut short: ask again with more room
  }
}
