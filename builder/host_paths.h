// builder/host_paths.h: paths on the machine that runs the builder. The host separates folders with
// "/"; Windows with "/" or "\", and also knows drive letters (host_paths_host.cpp, _win32.cpp).
#ifndef BUILDER_HOST_PATHS_H
#define BUILDER_HOST_PATHS_H

#include <stddef.h>

#include <string>

// Whether `c` separates folders in a path.
bool IsPathSeparator(char c);

// Whether `path` does not depend on the current directory ("/x"; on Windows also "C:\x", "\x", "\\server").
bool IsAbsolutePath(const std::string& path);

// The position of the last separator in `path`, std::string::npos when it has none.
size_t LastSeparator(const std::string& path);

// `name` in `folder`, joined with the system's own separator ("/"; Windows "\\").
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder the running builder's program lies in, empty when the system does not say.
std::string BuilderDirectory();

#endif
