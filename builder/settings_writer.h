// builder/settings_writer.h: turns the settings model into the unpacked settings block, exactly as
// the installer reads it (field order and limits in archive/settings_format.h).
#ifndef BUILDER_SETTINGS_WRITER_H
#define BUILDER_SETTINGS_WRITER_H

#include <stdint.h>

#include <vector>

#include "builder/settings_model.h"

// Returns the unpacked settings block. Message numbers a language gives no text for take the
// English default (builder/default_messages.h); a model without languages stores English alone.
// Throws std::invalid_argument naming what cannot be stored: a value beyond its limit (step time,
// bitmap size, page or record counts, languages, messages), a blank VolumeBaseName, a text holding
// a zero byte, a MasterProduct without flag 16, a patch without flag 2 or with an offset that is
// not positive, a deletion whose FileSpec is the end mark, an association without extension, a
// message number outside the table, a message whose printf conversions differ from the values its
// number receives, or an uninstaller message with a line beginning with '~' (Uninstall.DAT cannot
// hold it). Field 37 is written as zeros; when `recordOffset` is given it receives that field's
// offset in the block, where the assembly stores the integrity record (archive/extensions.h).
std::vector<uint8_t> WriteSettingsBlock(const SettingsModel& model, size_t* recordOffset = nullptr);

#endif
