// builder/command_line.h: the builder's command line and where it finds the stub.
//
//   xarbuild PROJECT.toml [-o OUT.exe] [--stub xaru.exe] [--sign] [--quiet | --progress]
//   xarbuild inspect INSTALLER.exe
//   xarbuild --version
#ifndef BUILDER_COMMAND_LINE_H
#define BUILDER_COMMAND_LINE_H

#include <stdio.h>

#include <string>
#include <vector>

enum class BuilderCommand { kBuild, kInspect, kHelp, kVersion };

struct BuilderOptions {
  BuilderCommand command = BuilderCommand::kHelp;
  std::string project;    // kBuild: the project file
  std::string output;     // kBuild: -o, or empty for the project's name with ".exe" beside it
  std::string stub;       // kBuild: --stub, or empty to look in the usual places
  bool sign = false;      // kBuild: --sign, as the project's [signing] table says
  bool quiet = false;     // kBuild: --quiet: errors only
  bool progress = false;  // kBuild: --progress: the progress line also when not on a terminal
  std::string installer;  // kInspect
};

extern const char kBuilderUsage[];
// The builder's release ("0.1.0"; the project's version in CMakeLists.txt).
extern const char kBuilderRelease[];

// Parses the arguments after the program name. Throws std::invalid_argument with the reason.
BuilderOptions ParseBuilderArguments(const std::vector<std::string>& arguments);

// Where the progress line is drawn: the standard error when it is a terminal or --progress asks
// for it, never with --quiet; null for none.
FILE* ProgressTerminal(const BuilderOptions& options);

// The output path when -o is not given: the project file's name with ".exe" instead of its
// extension, in the project file's directory.
std::string DefaultOutputPath(const std::string& project);

// A stub candidate and why it is looked at.
struct StubCandidate {
  std::string path;
  std::string reason;  // "given with --stub", "beside the builder", ...
};

// The places the stub is looked for, in order: beside the builder (`builderDirectory`), then in
// build/win32 next to the builder's build folder, then build/win32 under the current directory.
std::vector<StubCandidate> StubCandidates(const std::string& builderDirectory);

#endif
