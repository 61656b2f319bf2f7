// builder/project.h: a project as the builder has read it from its project file: the settings
// block's contents, the product's files, and how the installer is to be laid out.
#ifndef BUILDER_PROJECT_H
#define BUILDER_PROJECT_H

#include <string>
#include <vector>

#include "builder/ansi_text.h"
#include "builder/data_layout.h"
#include "builder/file_data.h"
#include "builder/icon_file.h"
#include "builder/packer.h"
#include "builder/settings_model.h"
#include "builder/signing.h"

// What the builder adds to the uninstall entry that Windows shows (builder/uninstall_entry.h).
struct UninstallEntryKeys {
  std::string mainProgram;  // [product] main_program: the installed name of one of the files
  int64_t mainProgramLine = 0;
  int64_t mainProgramColumn = 0;
  std::string aboutUrl;  // [product] about_url: "URLInfoAbout"
  std::string helpUrl;   // [product] help_url: "HelpLink"
};

struct Project {
  SettingsModel settings;  // ProductFlags bit 5 and DataOutsideImage follow the fields below
  std::vector<ProductFile> files;
  VolumeLimits volumes;  // sizes of 0: no volumes
  bool packData = true;  // [data] packing
  int packLevel = kDefaultPackLevel;
  int codePage = kDefaultCodePage;  // the code page of the product's texts
  UninstallEntryKeys uninstallEntry;
  SigningSettings signing;  // [signing], used with --sign
  std::vector<IconImage> icon;           // [product] icon: the installer's own icon, or empty
  std::vector<uint8_t> versionResource;  // the installer's version resource, or empty
};

#endif
