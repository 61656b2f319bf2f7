// archive/settings_load.h: reads the installer's own settings block into Settings and Messages,
// acting on the way as the fields ask (background window unless quiet, automatic mode, exit codes,
// 64-bit rule, defaults),
// and then builds the uninstaller image.
#ifndef ARCHIVE_SETTINGS_LOAD_H
#define ARCHIVE_SETTINGS_LOAD_H

#include "archive/archive_header.h"

// Unscrambles and unpacks `header`'s settings block (taking it over), reads every field with its
// checks, applies the defaults and calls BuildUninstallerImage. Any failed check ends the process
// with CorruptArchive (codes in archive/settings_format.h); a 64-bit installation on a 32-bit
// system ends it silently in automatic mode and with a fatal message otherwise. Win32 only.
void LoadSettings(ArchiveHeader& header);

#endif
