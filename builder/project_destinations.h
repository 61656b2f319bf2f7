// builder/project_destinations.h: where the product's files land, for the checks that compare them
// with each other and with what the installer writes itself: two files to one place (ignoring
// case, as Windows does), a file beside a folder of the same name, a product file the installer's own outputs (read-me and licence
// pages, Install.LOG, Uninstall.DAT, the uninstaller) would overwrite, and a path longer than
// Windows opens under the default installation folder.
#ifndef BUILDER_PROJECT_DESTINATIONS_H
#define BUILDER_PROJECT_DESTINATIONS_H

#include <map>
#include <string>

#include "builder/file_table.h"
#include "builder/project_table.h"
#include "builder/settings_model.h"

class InstallFolderPlan {
 public:
  // The installer's own outputs and the default installation folder, from the settings as far as
  // they are read when the files are (every section before [[files]]).
  InstallFolderPlan(const SettingsModel& settings, int codePage);

  // Checks where `record` lands; throws ProjectError at `key` of `file` on a collision or a path
  // too long, and warns once when a longer folder chosen by the user would fail.
  void Add(const ProjectTable& file, const char* key, const FileRecord& record);

  // The default installation folder as the installer forms it on a usual system, in UTF-8; empty
  // when it depends on the system (variables, "<os>", "<master>").
  const std::string& DefaultFolder() const { return defaultFolder; }

 private:
  std::string Utf8(const std::string& ansi) const;
  void Reserve(const std::string& relative, const std::string& what);
  // The destination relative to the installation folder (UTF-8, backslashes), empty when the file
  // lands elsewhere.
  std::string RelativeDestination(const FileRecord& record) const;
  // The destination of a file that lands elsewhere, for comparing (lower case, backslashes).
  std::string OutsideDestination(const FileRecord& record) const;
  void CheckLength(const ProjectTable& file, const char* key, const std::string& relative);

  int codePage;
  std::string uninstallSubdir;  // UTF-8
  std::string defaultFolder;
  std::map<std::string, std::string> reserved;  // lower-case relative path -> what writes it
  std::map<std::string, std::string> files;     // lower-case relative path -> "files[2] (line 9)"
  std::map<std::string, std::string> folders;   // the same for every folder that holds a file
  std::map<std::string, std::string> elsewhere;  // OutsideDestination -> "files[2] (line 9)"
  bool lengthNoted = false;
};

#endif
