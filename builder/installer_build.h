// builder/installer_build.h: one build from project file to checked installer: read the project,
// write the settings block and the file data, assemble, write under temporary names, check the
// result with the stub's reader code, and only then give the files their names.
#ifndef BUILDER_INSTALLER_BUILD_H
#define BUILDER_INSTALLER_BUILD_H

#include <stdint.h>

#include <string>
#include <vector>

#include "builder/command_line.h"
#include "builder/project.h"

struct BuildReport {
  std::string stubPath;
  std::string stubReason;  // why that stub was taken ("given with --stub", ...)
  std::string installerPath;
  uint64_t installerSize = 0;
  std::vector<std::string> volumePaths;
  size_t fileCount = 0;
  std::vector<FileTableCount> fileTables;  // the project's folder and pattern sources
  uint64_t streamSize = 0;  // the file entries with their data, unpacked
  uint64_t storedSize = 0;  // as stored (packed or not)
  bool packed = false;
  std::vector<std::string> warnings;  // the project's, "FILE:LINE:COLUMN: warning: ..."
  std::string signedWith;  // the program that signed the installer (--sign), else empty
};

// Builds the installer the options ask for. Throws ProjectError for faults of the project file and
// std::runtime_error for every other failure (among them a stub without the stub's mark, and an
// output that is an input of the build or exists and is no regular file); no output file is left
// behind then.
BuildReport BuildInstaller(const BuilderOptions& options);

// The same for a project already read (the end-to-end scenarios use it to make the installers of
// other builders, which this reader would refuse).
BuildReport BuildInstallerOf(const BuilderOptions& options, const Project& project);

// The stub to build on: --stub, else the first of StubCandidates that exists. Throws
// std::runtime_error listing the places looked at when there is none.
StubCandidate FindStub(const std::string& given);

#endif
