// builder/project.h: a project as the builder has read it from its project file: the settings
// block's contents, the product's files, and how the installer is to be laid out.
#ifndef BUILDER_PROJECT_H
#define BUILDER_PROJECT_H

#include <string>
#include <vector>

#include "builder/ansi_text.h"
#include "builder/data_layout.h"
#include "builder/file_data.h"
#include "builder/packer.h"
#include "builder/settings_model.h"

struct Project {
  SettingsModel settings;  // ProductFlags bit 5 and DataOutsideImage follow the fields below
  std::vector<ProductFile> files;
  VolumeLimits volumes;  // sizes of 0: no volumes
  bool packData = true;  // [data] packing
  bool integrityRecord = true;  // [data] integrity_record (archive/extensions.h)
  // [data] outside_image. By default the installer reads its data from its file, so a download
  // cut short is reported by the installer itself; the system loader refuses a cut image before
  // the installer runs.
  bool outsideImage = true;
  int packLevel = kDefaultPackLevel;
  int codePage = kDefaultCodePage;  // the code page of the product's texts
};

#endif
