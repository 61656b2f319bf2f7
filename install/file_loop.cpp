// install/file_loop.cpp: the file loop's decisions and texts.
#include "install/file_loop.h"

#include "core/path_text.h"
#include "install/write_failure.h"

// MakeDirectoryOf fills this with four text pointers, so the conversions must keep their number
// and order.
const char kDirectoryFailedFormat[] = "%s %s\r\n%s\r\nNot installed: %s\r\n\r\n";
const char kNotAbsoluteDestination[] =
    "The destination is not an absolute path, or a folder it names is empty.";

int32_t FileLoopProgress(int32_t index, int32_t count) {
  if (count <= 0) return 45;
  // The product is taken in 64 bits because index * 40 could overflow int32_t. Entry 50 of 200
  // gives 2000 / 200 + 45 = 55; the last, 199, gives 84, and RunFileLoop sets 87 itself.
  return static_cast<int32_t>(static_cast<int64_t>(index) * 40 / count + 45);
}

bool MakesShortcutRecord(const FileEntry& entry) {
  // The startup kind needs no shortcut flag, while kInstallFolderVersioned makes no record even
  // with one.
  if (entry.Kind == kInstallFolderStartup) return true;
  return entry.Kind == kInstallFolder && HasShortcutIcon(entry.Flags);
}

ShortcutRecord FileShortcutRecord(const FileEntry& entry, const String& destination) {
  ShortcutRecord record;
  record.OnDesktop = entry.Has(kDesktopShortcut) ? 1 : 0;
  record.InStartMenu = entry.Has(kStartMenuShortcut) ? 1 : 0;
  record.InStartup = entry.Kind == kInstallFolderStartup ? 1 : 0;
  record.Permanent = entry.Has(kPermanent) ? 1 : 0;
  record.ExpandTarget = false;
  record.Target = destination;
  record.Name = entry.Caption;
  record.Icon = entry.ShortcutIcon;
  record.Arguments = entry.ShortcutArguments;
  record.WorkingDir = entry.ShortcutWorkDir;
  return record;
}

bool RecordsForRemoval(const FileEntry& entry) {
  // The kind decides even when a TargetOverride moved the file, so a shared-kind file sent into
  // InstallDir is not recorded. PlaceEntry and MakeDirectoryOf both rely on this, for file and
  // directory alike.
  bool installKind = entry.Kind == kInstallFolder || entry.Kind == kInstallFolderStartup ||
                     entry.Kind == kInstallFolderVersioned;
  return installKind && !entry.Has(kPermanent);
}

String PlacedLine(const String& fileName, const String& destination) {
  String line;
  line.Format("%s -> %s", fileName.Text(), destination.Text());
  return line;
}

bool RefusedDestination(const Destination& destination, const String& message, String& report) {
  // A relative path would land wherever the installer was started, an empty folder at the root.
  if (!destination.namesEmptyFolder && IsAbsolute(destination.path)) return false;
  // PlaceEntry returns on true before any shared, shortcut or removal record is made, so a refused
  // file leaves only this report.
  report.Append(WriteFailureHead(message, destination.path, String(kNotAbsoluteDestination)));
  return true;
}
