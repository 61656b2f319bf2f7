// builder/host_paths_host.cpp: "/" paths, and the program's folder from /proc/self/exe.
#include "builder/host_paths.h"

#include <limits.h>
#include <unistd.h>

bool IsPathSeparator(char c) { return c == '/'; }

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

size_t LastSeparator(const std::string& path) { return path.rfind('/'); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsPathSeparator(folder.back()) ? folder + name : folder + '/' + name;
}

std::string BuilderDirectory() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::string();
  std::string program(path, static_cast<size_t>(length));
  size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}
