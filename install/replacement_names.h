// install/replacement_names.h: the fixed names beside a replaced file: the new content while it is
// written, and the old file kept as the run's backup.
#ifndef INSTALL_REPLACEMENT_NAMES_H
#define INSTALL_REPLACEMENT_NAMES_H

const char kBackupSuffix[] = ".xaru-old";
const char kTemporarySuffix[] = ".xaru-new";

#endif
