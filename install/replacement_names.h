// install/replacement_names.h: the fixed names of a replacement: beside the replaced file, the new
// content while it is written and the old file kept as the run's backup; the run's staging folder
// in the file's folder (install/replacement_staging.h), "-2" to "-9" added when the name is taken.
#ifndef INSTALL_REPLACEMENT_NAMES_H
#define INSTALL_REPLACEMENT_NAMES_H

const char kBackupSuffix[] = ".xaru-old";
const char kTemporarySuffix[] = ".xaru-new";
const char kStagingFolderName[] = "~xaru-staging";

#endif
