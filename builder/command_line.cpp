// builder/command_line.cpp: argument parsing, the default output name and the stub's usual places.
#include "builder/command_line.h"

#include <unistd.h>

#include <stdexcept>

#include "builder/host_paths.h"

// Turns the words after the program name into a BuilderOptions, then derives from such settings
// where progress is drawn, what the output is called and where a stub may lie.
// ParseBuilderArguments picks help, version or inspect by the first word and leaves the rest to
// ParseBuild, which walks the words once and checks the combination afterwards. Faulty arguments
// end in std::invalid_argument; no file is opened here.
const char kBuilderUsage[] =
    "Usage:\n"
    "  xarbuild PROJECT.toml [-o OUT.exe] [--stub xaru.exe] [--sign] [--quiet | --progress]\n"
    "      builds the installer OUT.exe (default: the project's name with .exe, beside it) and "
    "its\n"
    "      volume files from the project file; the stub is found beside xarbuild or in "
    "build/win32\n"
    "      unless --stub names it; --sign signs it as the project's [signing] table says;\n"
    "      on a terminal it shows how far packing has come (--progress: also elsewhere);\n"
    "      --quiet shows errors only\n"
    "  xarbuild inspect INSTALLER.exe\n"
    "      prints the archive header, the settings, the message table and the file table of an\n"
    "      installer and its volumes\n"
    "  xarbuild --version\n"
    "      prints the builder's version and the archive format it writes\n";

#ifndef XARU_VERSION
#define XARU_VERSION "unknown"
#endif

const char kBuilderRelease[] = XARU_VERSION;

namespace {

// Advances the caller's index onto the value, so the loop's own ++i then steps past it. The value
// is taken as it is, even with a leading dash.
const std::string& ValueOf(const std::vector<std::string>& arguments, size_t& i) {
  if (i + 1 >= arguments.size())
    throw std::invalid_argument(arguments[i] + " needs a file name after it");
  return arguments[++i];
}

BuilderOptions ParseBuild(const std::vector<std::string>& arguments) {
  BuilderOptions options;
  options.command = BuilderCommand::kBuild;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-o" || argument == "--output") {
      options.output = ValueOf(arguments, i);
    } else if (argument == "--stub") {
      options.stub = ValueOf(arguments, i);
    } else if (argument == "--sign") {
      options.sign = true;
    } else if (argument == "--quiet" || argument == "-q") {
      options.quiet = true;
    } else if (argument == "--progress") {
      // A lone "-" is too short to count as an option and becomes the project name.
      options.progress = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw std::invalid_argument("unknown option " + argument);
    } else if (options.project.empty()) {
      options.project = argument;
    } else {
      throw std::invalid_argument("one project file only (" + options.project + " and " + argument +
                                  ")");
    }
  }
  if (options.project.empty()) throw std::invalid_argument("no project file given");
  // Checked after the loop, so the order of the two options does not matter.
  if (options.quiet && options.progress) throw std::invalid_argument("--quiet and --progress exclude each other");
  return options;
}

}  // namespace

BuilderOptions ParseBuilderArguments(const std::vector<std::string>& arguments) {
  BuilderOptions options;
  if (arguments.empty()) throw std::invalid_argument("no project file given");
  // The default command is kHelp, so untouched options already ask for the help.
  if (arguments[0] == "-h" || arguments[0] == "--help" || arguments[0] == "help") return options;
  // With more words after it, --version goes to ParseBuild and is refused there as an unknown
  // option.
  if (arguments[0] == "--version" && arguments.size() == 1) {
    options.command = BuilderCommand::kVersion;
    return options;
  }
  if (arguments[0] != "inspect") return ParseBuild(arguments);
  if (arguments.size() != 2 || arguments[1].empty() || arguments[1][0] == '-') {
    throw std::invalid_argument("inspect takes exactly one installer file");
  }
  options.command = BuilderCommand::kInspect;
  options.installer = arguments[1];
  return options;
}

FILE* ProgressTerminal(const BuilderOptions& options) {
  if (options.quiet) return nullptr;
  // || binds tighter than ?:, so either condition selects stderr.
  return options.progress || isatty(fileno(stderr)) ? stderr : nullptr;
}

std::string DefaultOutputPath(const std::string& project) {
  size_t slash = LastSeparator(project);
  size_t dot = project.rfind('.');
  // A dot counts as an extension only inside the file name and not as its first character:
  // "a.b/app" gives "a.b/app.exe". Without a separator, slash + 1 wraps from npos to 0, so ".toml"
  // gives ".toml.exe".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) {
    return project + ".exe";
  }
  return project.substr(0, dot) + ".exe";
}

std::vector<StubCandidate> StubCandidates(const std::string& builderDirectory) {
  std::vector<StubCandidate> candidates;
  // An empty directory would turn the second path into "/../win32/xaru.exe", at the root. With
  // "build/host" it leads to build/win32.
  if (!builderDirectory.empty()) {
    candidates.push_back({JoinPath(builderDirectory, "xaru.exe"), "beside the builder"});
    candidates.push_back({builderDirectory + "/../win32/xaru.exe",
                          "in build/win32 beside the builder's build folder"});
  }
  candidates.push_back({"build/win32/xaru.exe", "in build/win32 under the current directory"});
  return candidates;
}
