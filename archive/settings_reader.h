// archive/settings_reader.h: reads the fields of the unpacked settings block into InstallSettings
// and the message tables, with every check of archive/settings_format.h.
//
// The reads come in three stages because the installer acts between them (archive/settings_load.h):
// after the lead fields it shows the background window and tests the checksum, after the product
// fields it applies the 64-bit rule and the directory defaults. The stages store the fields as the
// block holds them and touch no process state. Each returns 0 or the CorruptArchive code of the
// first failed check; the records are then partly filled.
#ifndef ARCHIVE_SETTINGS_READER_H
#define ARCHIVE_SETTINGS_READER_H

#include <stdint.h>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/settings_stream.h"
#include "core/string.h"

// Field 1 alone, the option word (its two stored words). No checks.
ProductFlags ReadProductFlags(SettingsStream& stream);

// Fields 1-3: ProductFlags, TaskbarText, ProgressPosition. No checks.
void ReadLeadFields(SettingsStream& stream, InstallSettings& settings);

// Fields 4-11, MinimumStepTime to DefaultInstallDir. Returns 0 or 19.
int32_t ReadProductFields(SettingsStream& stream, InstallSettings& settings);

// Fields 12-54, DisplayVersion to the trailer; MasterProduct only with flag 16, the uninstaller
// patch only with flag 2. `ownFileSize` bounds UninstallerPatchOffset. Returns 0 or, in reading
// order, 39, 24, 26, 21, 87 (a blob past the end), 23, 38, 36, 48, 37, 30, 31, 32. The language
// that ends up current is the last one named exactly "English", else 0.
int32_t ReadRemainingFields(SettingsStream& stream, int64_t ownFileSize, InstallSettings& settings,
                            MessageTable& messages);

// The three stages on an unpacked block, with its checksum compared with `key` after field 3
// (code 25). No defaults are applied. Returns 0 or the first failed check's code.
int32_t ParseSettingsBlock(String&& unpacked, uint32_t key, int64_t ownFileSize,
                           InstallSettings& settings, MessageTable& messages);

#endif
