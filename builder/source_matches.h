// builder/source_matches.h: the files a [[files]] `source` names on the build machine: the file
// itself, every file below a folder, or the files a pattern with `*` and `?` matches, less those an
// `exclude` pattern matches. Symbolic links to files are taken as their files; a link to a folder
// below a source is refused (following it could leave the tree or loop). Throws ProjectError at
// `source` (or `exclude`) of the table for a source that cannot be listed.
#ifndef BUILDER_SOURCE_MATCHES_H
#define BUILDER_SOURCE_MATCHES_H

#include <string>
#include <vector>

#include "builder/project_table.h"

enum class SourceForm {
  kFile,     // a plain path: `name` is the file's name
  kFolder,   // a folder: `name` is the folder its files go into
  kPattern,  // a pattern: the same, the files' paths taken below the pattern's fixed folders
};

struct SourceMatch {
  std::string path;      // on this machine, resolved from the project's folder
  std::string relative;  // below the folder (or the pattern's fixed folders), with '/'
};

struct SourceMatches {
  SourceForm form = SourceForm::kFile;
  std::vector<SourceMatch> files;  // in no particular order; empty when everything is excluded
};

// `written` is the source as the project writes it (UTF-8, '/' between folders).
SourceMatches MatchSource(const ProjectTable& table, const std::string& written,
                          const std::vector<std::string>& excludes);

// Whether `name` matches `pattern`, whose `*` stands for any run of characters and `?` for one byte.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

#endif
