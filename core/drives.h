// core/drives.h: drives and their space.
#ifndef CORE_DRIVES_H
#define CORE_DRIVES_H

#include <stdint.h>

#include "core/string.h"

// Whether `path` begins with a letter whose drive root the system knows.
bool DriveExists(const String& path);
// The free and total bytes of the volume of the drive that `path` begins with; false (both
// unchanged) when the path does not begin with a letter or the system cannot tell.
bool DiskSpace(const String& path, uint64_t& freeBytes, uint64_t& totalBytes);
// The free bytes of DiskSpace, -1 when they cannot be determined.
int64_t FreeSpace(const String& path);
// Bytes per cluster of the path's drive, -1 when they cannot be determined.
int32_t ClusterSize(const String& path);

#endif
