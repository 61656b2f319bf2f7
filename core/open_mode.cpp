// core/open_mode.cpp: DecodeOpenFlags.
#include "core/open_mode.h"

#include "core/disk_file.h"

OpenMode DecodeOpenFlags(int32_t flags) {
  OpenMode mode;
  mode.read = (flags & DiskFile::kNoRead) == 0;
  mode.write = (flags & DiskFile::kNoWrite) == 0;
  mode.shareRead = (flags & DiskFile::kShareRead) != 0;
  mode.shareWrite = (flags & DiskFile::kShareWrite) != 0;
  if (!mode.read && mode.shareWrite) mode.shareRead = true;
  if (!mode.write && mode.shareRead) mode.shareWrite = true;
  mode.temporary = (flags & DiskFile::kTemporary) != 0;
  mode.movable = (flags & DiskFile::kMovable) != 0;
  mode.disposition = mode.temporary ? DiskFile::kCreateAlways : flags & DiskFile::kDispositionMask;
  return mode;
}
