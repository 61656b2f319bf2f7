// install/replacement_staging.h: the run's staging folders, where the replacement of an existing
// file is prepared. The system finds a name that exists with its exact case at once, but a name
// that is not there only by reading the whole folder (wine compares every name without regard to
// case), so nothing of a replacement is given a new name in the destination's folder, which may
// hold thousands of files: the new content and the old file's backup get theirs in a hidden
// folder of the run inside it (kStagingFolderName, on the same volume, made on the first
// replacement there), the backups in buckets of at most kStagingBucketSize names, and the new
// content is then moved over the existing name. Win32 only.
#ifndef INSTALL_REPLACEMENT_STAGING_H
#define INSTALL_REPLACEMENT_STAGING_H

#include <stdint.h>

#include "core/string.h"
#include "install/replacement_names.h"

const int32_t kStagingBucketSize = 64;

// The names in the staging folder of `path`'s folder for replacing `path`: `temporary` for the new
// content (no file of the run lives there between two replacements) and, unless `backup` is null, a
// fresh name for the old file. The staging folder is made on first use, announced to the run's
// journal first. False where none can be had (a folder cannot be made there, the names are taken,
// the paths would be too long): the replacement then goes beside the file.
bool StagingNames(const String& path, String& temporary, String* backup);

// Removes the run's staging folders with everything in them (the backups of a complete run) and
// forgets them. Safe to call again.
void RemoveStagingFolders();

#endif
