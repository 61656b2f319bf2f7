// install/file_destination.h: where a FileEntry is written: its kind's folder, the uninstall
// folder, or the target path its TargetOverride names; and whether missing directories are made.
#ifndef INSTALL_FILE_DESTINATION_H
#define INSTALL_FILE_DESTINATION_H

#include <stdint.h>

#include "archive/file_entry_reader.h"
#include "core/string.h"

// The folders the kinds name (absolute paths).
struct DestinationFolders {
  String installDir;
  String sharedPath;
  String uninstallDir;
  String fontsFolder;
  String systemFolder;
};

struct Destination {
  String path;
  bool createDirectories = false;  // the file loop makes the path's directory first
  bool namesEmptyFolder = false;   // the target names a folder variable that is empty
};

// A TargetOverride without a backslash is a new file name: it replaces FileName (for the path, the
// log line and the font registration) and is emptied. Returns whether it did.
bool ApplyNewFileName(FileEntry& entry);

// The destination of `entry`, whose TargetOverride (when not empty) is a target path with its
// variables already expanded. Returns kEntryRead, or kCodeInvalidKind for a kind that names no
// folder (`destination` is then unspecified).
int32_t DestinationIn(const FileEntry& entry, const DestinationFolders& folders,
                      Destination& destination);

// ApplyNewFileName, the expansion of a target path's variables, and DestinationIn with this
// installation's folders; an invalid kind ends the process with CorruptArchive(110). A target
// naming an empty folder variable is not expanded: the path is its text, namesEmptyFolder set.
// Win32 only.
Destination ResolveDestination(FileEntry& entry);

#endif
