// builder/path_facts_host.cpp: lstat, and stat through a link.
#include "builder/path_facts.h"

#include <sys/stat.h>

PathFacts FactsOfPath(const std::string& path) {
  PathFacts facts;
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return facts;
  bool link = S_ISLNK(info.st_mode);
  if (link && stat(path.c_str(), &info) != 0) return facts;  // a link that leads nowhere
  if (S_ISDIR(info.st_mode)) {
    facts.kind = link ? PathKind::kFolderLink : PathKind::kFolder;
    return facts;
  }
  facts.kind = S_ISREG(info.st_mode) ? PathKind::kFile : PathKind::kOther;
  facts.size = static_cast<uint64_t>(info.st_size);
  facts.modified = static_cast<int64_t>(info.st_mtime);
  return facts;
}
