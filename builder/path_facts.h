// builder/path_facts.h: what lies at a path on the building machine: its kind, and a file's size and
// modification time (host: lstat and stat, path_facts_host.cpp; Windows: path_facts_win32.cpp).
#ifndef BUILDER_PATH_FACTS_H
#define BUILDER_PATH_FACTS_H

#include <stdint.h>

#include <string>

// kFolderLink: a symbolic link (on Windows also a junction) to a folder. A link to a file is that
// file, a link that leads nowhere is kMissing; a pipe or a device is kOther.
enum class PathKind { kMissing, kFile, kFolder, kFolderLink, kOther };

struct PathFacts {
  PathKind kind = PathKind::kMissing;
  uint64_t size = 0;      // a file's size in bytes
  int64_t modified = 0;   // a file's modification time, whole seconds since 1970 in universal time
};

PathFacts FactsOfPath(const std::string& path);

// Whether `kind` is a folder to look into when the path is named as it is (a link followed).
inline bool IsFolderKind(PathKind kind) { return kind == PathKind::kFolder || kind == PathKind::kFolderLink; }

#endif
