// install/file_destination_win32.cpp: ResolveDestination with this installation's folders.
#include "install/file_destination.h"

#include "archive/install_settings.h"
#include "core/fatal.h"
#include "core/system_folders.h"
#include "install/installation_run.h"
#include "install/path_variables.h"
#include "process/process_state.h"

namespace {

DestinationFolders CurrentFolders(uint32_t kind) {
  DestinationFolders folders;
  folders.installDir = Process.InstallDir;
  folders.sharedPath = Settings.SharedPath;
  folders.uninstallDir = Installation.UninstallDir;
  // Only the folder the kind needs is asked for: the queries reach the registry and the shell.
  if (kind == kFontsFolder) folders.fontsFolder = GetFontsFolder();
  if (kind >= kSystemFolder && kind <= kSystemTypeLibrary) folders.systemFolder = GetSystemFolder();
  return folders;
}

}  // namespace

Destination ResolveDestination(FileEntry& entry) {
  ApplyNewFileName(entry);
  Destination destination;
  // A target naming an empty folder variable is left as written, for the report.
  if (NamesEmptyPathVariable(entry.TargetOverride)) {
    destination.path = entry.TargetOverride;
    destination.namesEmptyFolder = true;
    return destination;
  }
  if (!entry.TargetOverride.IsEmpty()) ExpandPathVariables(entry.TargetOverride);
  int32_t result = DestinationIn(entry, CurrentFolders(entry.Kind), destination);
  if (result != kEntryRead) CorruptArchive(result);
  return destination;
}
