// builder/uninstall_entry.cpp: the values of the uninstall entry that Windows' list of programs
// shows beyond those the installer writes itself: an icon, the size, no modify or repair buttons,
// and the product's links. They travel as ordinary uninstall values, so the format is unchanged,
// and a value the project gives under the same name wins.
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

#include "archive/file_entry.h"
#include "archive/settings_format.h"
#include "builder/project_error.h"
#include "builder/project_sections.h"

namespace {

bool ProjectSetsValue(const SettingsModel& settings, const char* name) {
  return std::any_of(settings.UninstallValues.begin(), settings.UninstallValues.end(),
                     [name](const UninstallValueSpec& value) {
                       return strcasecmp(value.name.c_str(), name) == 0;
                     });
}

void AddValue(SettingsModel& settings, const char* name, uint8_t kind, const std::string& value) {
  if (ProjectSetsValue(settings, name)) return;
  UninstallValueSpec record;
  record.name = name;
  record.kind = kind;
  record.value = value;
  settings.UninstallValues.push_back(record);
}

std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The installed path of the file named by main_program, with the directory variable of its folder.
std::string MainProgramPath(const ProjectSource& source, const Project& project) {
  const UninstallEntryKeys& entry = project.uninstallEntry;
  std::string wanted = WithBackslashes(entry.mainProgram);
  for (const ProductFile& file : project.files) {
    const FileRecord& record = file.record;
    if (strcasecmp(record.name.c_str(), wanted.c_str()) != 0) continue;
    bool inInstallDir = record.kind == kInstallFolder || record.kind == kInstallFolderStartup ||
                        record.kind == kInstallFolderVersioned;
    if (!inInstallDir || !record.targetOverride.empty()) break;
    const char* folder = (record.flags & kInUninstallFolder) ? "%UninstallDir%\\" : "%InstallDir%\\";
    return folder + record.name;
  }
  throw ProjectError(source.path, entry.mainProgramLine, entry.mainProgramColumn,
                     "product.main_program: no [[files]] entry of kind install (without a target) "
                     "is installed as \"" + entry.mainProgram + "\"");
}

// The installed files' total, in KiB rounded up, as "EstimatedSize" counts it.
uint64_t InstalledKilobytes(const Project& project) {
  uint64_t total = 0;
  for (const ProductFile& file : project.files) {
    struct stat info;
    if (stat(file.sourcePath.c_str(), &info) == 0) total += static_cast<uint64_t>(info.st_size);
  }
  return (total + 1023) / 1024;
}

}  // namespace

void AddUninstallEntryValues(const ProjectSource& source, Project& project) {
  SettingsModel& settings = project.settings;
  const UninstallEntryKeys& entry = project.uninstallEntry;
  if (!settings.ProductFlags.Has(kFlagRegisterUninstall)) return;  // no entry to describe
  std::string icon = entry.mainProgram.empty()
                         ? "%UninstallDir%\\" + settings.UninstallerName
                         : MainProgramPath(source, project);
  AddValue(settings, "DisplayIcon", kUninstallValueText, icon);
  uint64_t kilobytes = std::min<uint64_t>(InstalledKilobytes(project), 0xFFFFFFFFu);
  AddValue(settings, "EstimatedSize", kUninstallValueNumber, std::to_string(kilobytes));
  AddValue(settings, "NoModify", kUninstallValueNumber, "1");
  AddValue(settings, "NoRepair", kUninstallValueNumber, "1");
  if (!entry.aboutUrl.empty()) AddValue(settings, "URLInfoAbout", kUninstallValueText, entry.aboutUrl);
  if (!entry.helpUrl.empty()) AddValue(settings, "HelpLink", kUninstallValueText, entry.helpUrl);
}
