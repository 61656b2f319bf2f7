// tests/e2e/foreign_installer_host.cpp: builds an installer as another builder could have made it,
// for the scenarios that show what the installer does with archives our builder refuses: the
// project is read as usual (so it must pass the reader), then the named options are cleared;
// window=N packs the data with a match window of 2^N bytes and declares it in the record.
//
//   foreign_installer PROJECT.toml OUT.exe STUB.exe [OPTION... | window=N]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "builder/installer_build.h"
#include "builder/project_reader.h"
#include "builder/setting_names.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    fputs("usage: foreign_installer PROJECT.toml OUT.exe STUB.exe [OPTION... | window=N]\n", stderr);
    return 2;
  }
  try {
    BuilderOptions options;
    options.command = BuilderCommand::kBuild;
    options.project = argv[1];
    options.output = argv[2];
    options.stub = argv[3];
    Project project = ReadProject(options.project);
    for (int i = 4; i < argc; ++i) {
      if (strncmp(argv[i], "window=", 7) == 0) {
        project.dataWindowLog2 = atoi(argv[i] + 7);
        continue;
      }
      uint32_t bit = 0;
      if (!FindNamedValue(OptionNames(), argv[i], bit))
        throw std::runtime_error(std::string("no option ") + argv[i]);
      project.settings.ProductFlags.Clear(static_cast<int32_t>(bit));
    }
    BuildInstallerOf(options, project);
  } catch (const std::exception& fault) {
    fprintf(stderr, "foreign_installer: %s\n", fault.what());
    return 1;
  }
  return 0;
}
