// install/placement_win32.cpp: PlacementDecision on the destination as it is on disk.
#include "install/placement.h"

#include "core/file_finder.h"
#include "core/file_utils.h"
#include "core/file_version.h"
#include "install/install_log.h"
#include "install/removal_list.h"

namespace {

ExistingFile Examine(const FileEntry& entry, const String& destination) {
  ExistingFile existing;
  // Each look-up of a missing name costs the system a scan of its directory.
  if (!DependsOnDestination(entry)) return existing;
  existing.exists = FileExists(destination);
  if (!existing.exists) return existing;
  if (NeedsVersionText(entry)) existing.versionText = GetFileVersionText(destination.Text(), true);
  FileInfo info;
  existing.lastWriteKnown = FileFinder().GetInfo(destination, &info);
  existing.lastWrite = info.lastWrite;
  return existing;
}

}  // namespace

PlacementOutcome PlacementDecision(const FileEntry& entry, const String& destination) {
  PlacementOutcome outcome = DecidePlacement(entry, Examine(entry, destination));
  if (outcome.logLine) {
    InstallLogText.Append(destination);
    InstallLogText.Append(outcome.logLine);
  }
  if (outcome.recordRemoval) AddRemovalEntry(destination, kRemoveFile);
  return outcome;
}
