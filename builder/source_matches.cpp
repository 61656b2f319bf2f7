// builder/source_matches.cpp: listing the files a [[files]] source names.
#include "builder/source_matches.h"

#include <dirent.h>
#include <errno.h>
#include <string.h>

#include <algorithm>

#include "builder/host_paths.h"
#include "builder/path_facts.h"

namespace {

bool HasWildcard(const std::string& part) { return part.find_first_of("*?") != std::string::npos; }

std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = start;
    while (slash < path.size() && !IsPathSeparator(path[slash])) ++slash;
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

class Lister {
 public:
  Lister(const ProjectTable& table, const std::vector<std::string>& excludes, SourceMatches& into)
      : table(table), excludes(excludes), into(into) {}

  // An exclude with a '/' is matched against the whole path below the source, one without against
  // the last name of it, so ".git" leaves out every folder of that name and "*.pdb" every such file.
  bool Excluded(const std::string& relative) const {
    size_t slash = relative.rfind('/');
    std::string last = slash == std::string::npos ? relative : relative.substr(slash + 1);
    for (const std::string& exclude : excludes) {
      bool whole = exclude.find('/') != std::string::npos;
      if (MatchesWildcard(exclude, whole ? relative : last)) return true;
    }
    return false;
  }

  // Every file below `folder`, whose path below the source is `relative`.
  void Walk(const std::string& folder, const std::string& relative) {
    for (const std::string& name : Names(folder)) {
      std::string path = folder + "/" + name;
      std::string below = Joined(relative, name);
      if (Excluded(below)) continue;
      if (IsFolder(path, true)) {
        Walk(path, below);
      } else {
        into.files.push_back({path, below});
      }
    }
  }

  // The files below `folder` that match parts[index...] of a pattern.
  void Match(const std::string& folder, const std::string& relative,
             const std::vector<std::string>& parts, size_t index) {
    const std::string& part = parts[index];
    bool last = index + 1 == parts.size();
    std::vector<std::string> names;
    if (HasWildcard(part)) {
      for (const std::string& name : Names(folder))
        if (MatchesWildcard(part, name)) names.push_back(name);
    } else {
      if (FactsOfPath(Joined(folder, part)).kind != PathKind::kMissing) names.push_back(part);
    }
    for (const std::string& name : names) {
      std::string path = Joined(folder, name);
      std::string below = Joined(relative, name);
      if (Excluded(below)) continue;
      if (last) {
        // A pattern matches files only.
        if (!IsFolderKind(FactsOfPath(path).kind)) into.files.push_back({path, below});
        continue;
      }
      // A folder written in the pattern may be a link; one a wildcard found is judged as in Walk.
      if (HasWildcard(part) ? IsFolder(path, true) : IsFolder(path, false, true))
        Match(path, below, parts, index + 1);
    }
  }

 private:
  // Whether `path` is a folder to descend into. A symbolic link to a folder is refused when
  // `refuseLinks`, taken as a folder when `followLinks`, else treated as no folder.
  bool IsFolder(const std::string& path, bool refuseLinks, bool followLinks = false) const {
    PathKind kind = FactsOfPath(path).kind;
    if (kind == PathKind::kFolder) return true;
    if (kind != PathKind::kFolderLink) return false;
    if (followLinks) return true;
    if (refuseLinks) {
      table.FailKey("source", path +
                                  " is a symbolic link to a folder, which is not followed (it may "
                                  "lead out of the source or back into it): exclude it, or name "
                                  "the folder it leads to as a source of its own");
    }
    return false;
  }

  // The names in `folder` in byte order, so faults come in the same order on every machine.
  std::vector<std::string> Names(const std::string& folder) const {
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
      table.FailKey("source", "cannot read the folder " + folder + ": " + strerror(errno));
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
  }

  const ProjectTable& table;
  const std::vector<std::string>& excludes;
  SourceMatches& into;
};

}  // namespace

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  // Greedy matching with one point to come back to: the last '*' seen.
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

SourceMatches MatchSource(const ProjectTable& table, const std::string& written,
                          const std::vector<std::string>& excludes) {
  for (const std::string& exclude : excludes) {
    if (exclude.empty()) table.FailKey("exclude", "an exclude pattern is empty");
  }
  // An exclude's folders are matched as written with "/", whatever separator the system also takes.
  std::vector<std::string> forward = excludes;
  for (std::string& exclude : forward)
    for (char& c : exclude) c = IsPathSeparator(c) ? '/' : c;
  SourceMatches matches;
  Lister lister(table, forward, matches);
  std::vector<std::string> parts = PathParts(written);
  size_t first = 0;
  while (first < parts.size() && !HasWildcard(parts[first])) ++first;
  for (size_t i = first; i < parts.size(); ++i) {
    if (parts[i].find("**") != std::string::npos) {
      table.FailKey("source", "\"" + written + "\": ** is not supported; name a folder as the "
                              "source to take every file below it");
    }
  }
  if (first == parts.size()) {
    std::string path = table.Source().Resolve(written);
    if (!written.empty() && IsFolderKind(FactsOfPath(path).kind)) {
      matches.form = SourceForm::kFolder;
      lister.Walk(path, "");
    } else {
      // A plain file, or what is not there: the file's own checks say what is wrong.
      std::string name = parts.empty() ? written : parts.back();
      if (!lister.Excluded(name)) matches.files.push_back({path, name});
    }
    return matches;
  }
  matches.form = SourceForm::kPattern;
  std::string fixed = written.size() > 0 && IsPathSeparator(written[0]) ? "/" : "";
  for (size_t i = 0; i < first; ++i) fixed = Joined(fixed, parts[i]);
  std::string folder = table.Source().Resolve(fixed.empty() ? "." : fixed);
  if (IsFolderKind(FactsOfPath(folder).kind)) lister.Match(folder, "", parts, first);
  return matches;
}
