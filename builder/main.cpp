// builder/main.cpp: xarbuild, the builder: turns a project file into an installer, or shows what an
// installer holds (`xarbuild inspect`).
#include <stdio.h>

#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/format.h"
#include "builder/build_progress.h"
#include "builder/command_line.h"
#include "builder/console.h"
#include "builder/inspect.h"
#include "builder/installer_build.h"
#include "builder/output_files.h"
#include "builder/project_error.h"
#include "core/fatal.h"

namespace {

// The reader code shared with the stub ends the process on some faults: word it as the builder's
// own error and leave no output file behind.
void OnReaderFatal(const char* text) {
  // This comes first because exit below runs no destructors of objects on the stack, so an
  // OutputFiles still in use there would leave its temporary files behind.
  DiscardAllTemporaryOutputs();
  std::string line(text);
  // Line breaks become spaces so the fault stays on one line of the error output; a "\r\n" pair
  // turns into two spaces.
  for (char& c : line) c = (c == '\r' || c == '\n') ? ' ' : c;
  fprintf(stderr,
          "xarbuild: error: the stub's reader code stopped: %s\nxarbuild: no output was written\n",
          line.c_str());
  fflush(stderr);
  exit(1);
}

// Warnings go to stderr and the rest to stdout, so redirecting the report to a file still shows
// the warnings on the console.
void PrintReport(const BuildReport& report, double seconds) {
  for (const std::string& warning : report.warnings) fprintf(stderr, "%s\n", warning.c_str());
  printf("stub: %s (%s)\n", report.stubPath.c_str(), report.stubReason.c_str());
  printf("files: %zu, %llu bytes of file data, stored %s in %llu bytes\n", report.fileCount,
         static_cast<unsigned long long>(report.streamSize), report.packed ? "packed" : "unpacked",
         static_cast<unsigned long long>(report.storedSize));
  for (const FileTableCount& table : report.fileTables) {
    printf("  %s (line %lld): \"%s\" matched %zu file%s\n", table.table.c_str(),
           static_cast<long long>(table.line), table.source.c_str(), table.files,
           table.files == 1 ? "" : "s");
  }
  for (const std::string& volume : report.volumePaths) printf("volume: %s\n", volume.c_str());
  if (!report.signedWith.empty()) printf("signed with %s\n", report.signedWith.c_str());
  printf("wrote %s (%llu bytes), checked with the stub's reader\n", report.installerPath.c_str(),
         static_cast<unsigned long long>(report.installerSize));
  printf("%s\n", SummaryLine(report.fileCount, report.streamSize, report.installerSize, seconds).c_str());
}

// The result is the process's exit status. Inspection reports failure by returning 1, whereas a
// failed build leaves through an exception that main words and turns into 1.
int Run(const BuilderOptions& options) {
  if (options.command == BuilderCommand::kHelp) {
    fputs(kBuilderUsage, stdout);
    return 0;
  }
  if (options.command == BuilderCommand::kVersion) {
    // The version constant counts hundredths: a value of 120 would print as 1.2.
    printf("xarbuild %s (archive format %.1f)\n", kBuilderRelease, kBuilderVersion * 0.01);
    return 0;
  }
  if (options.command == BuilderCommand::kInspect)
    return InspectInstaller(options.installer, stdout) ? 0 : 1;
  // A steady clock keeps the elapsed time right when the system clock is set during a build.
  auto start = std::chrono::steady_clock::now();
  BuildReport report = BuildInstaller(options);
  std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  if (!options.quiet) PrintReport(report, seconds.count());
  return 0;
}

}  // namespace

// Exit status 2 means the command line was rejected, 1 that the work failed and 0 success. The
// fatal hook is set before Run, since building and inspecting can both reach the reader code.
int main(int argc, char** argv) {
  PrepareConsole();
  SetFatalHook(OnReaderFatal);
  BuilderOptions options;
  try {
    options = ParseBuilderArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& fault) {
    fprintf(stderr, "xarbuild: error: %s\n\n%s", fault.what(), kBuilderUsage);
    return 2;
  }
  // This try is separate from the one above so that an std::invalid_argument thrown during a
  // build, as PackBlock does for a bad level, ends with status 1 and no usage text.
  try {
    return Run(options);
  } catch (const ProjectError& fault) {
    // Printed without the "xarbuild: error:" prefix, so the exception's text has to stand on its
    // own. Handlers are tried in order: std::exception must stay last, or it would also take
    // std::bad_alloc and its advice would be lost.
    fprintf(stderr, "%s\n", fault.what());
  } catch (const std::bad_alloc&) {
    // The build holds the product's file data in memory (a 32-bit builder has 2 to 4 GiB).
    fprintf(stderr, "xarbuild: error: out of memory: the build holds the product's file data in "
                    "memory; build a product this large with the 64-bit builder\n");
  } catch (const std::exception& fault) {
    fprintf(stderr, "xarbuild: error: %s\n", fault.what());
  }
  return 1;
}
