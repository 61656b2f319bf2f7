// builder/project.h: a project as the builder has read it from its project file: the settings
// block's contents, the product's files, and how the installer is to be laid out.
#ifndef BUILDER_PROJECT_H
#define BUILDER_PROJECT_H

#include <stdint.h>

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

// Where a key stands in the project file, for faults found after the reading (line 0: absent).
struct SourcePlace {
  int64_t line = 0;
  int64_t column = 0;
};

// How many files a [[files]] table whose source is a folder or a pattern matched, for the build's
// summary (the installer keeps no trace of the tables).
struct FileTableCount {
  std::string table;   // "files[2]"
  int64_t line = 0;    // of its source
  std::string source;  // as the project writes it
  size_t files = 0;
};

struct Project {
  SettingsModel settings;  // ProductFlags bit 5 and DataOutsideImage follow the fields below
  std::vector<ProductFile> files;
  std::vector<FileTableCount> fileTables;  // the folder and pattern sources, in the file's order
  VolumeLimits volumes;  // sizes of 0: no volumes
  SourcePlace installerSizePlace;  // [volumes] installer_size, or size when it sets both
  SourcePlace volumeSizePlace;     // [volumes] size
  bool packData = true;  // [data] packing
  bool integrityRecord = true;  // [data] integrity_record (archive/extensions.h)
  // [data] outside_image. By default the installer reads its data from its file, so a download
  // cut short is reported by the installer itself; the system loader refuses a cut image before
  // the installer runs.
  bool outsideImage = true;
  int packLevel = kDefaultPackLevel;
  // The packed data's match window as a power of two. Not in the project file: our builder always
  // declares kDataWindowLog2; the end-to-end scenarios make installers of other windows.
  int dataWindowLog2 = kDataWindowLog2;
  int codePage = kDefaultCodePage;  // the code page of the product's texts
  std::vector<std::string> warnings;  // "FILE:LINE:COLUMN: warning: ..."
  // Every file on this machine the build reads (sources, pages, pictures, the patch), as resolved.
  std::vector<std::string> inputs;
  UninstallEntryKeys uninstallEntry;
  SigningSettings signing;  // [signing], used with --sign
  std::vector<IconImage> icon;           // [product] icon: the installer's own icon, or empty
  std::vector<uint8_t> versionResource;  // the installer's version resource, or empty
};

#endif
