// install/file_destination.cpp: the destination rules, on text alone.
#include "install/file_destination.h"

#include "core/path_text.h"

namespace {

bool UsesInstallDir(uint32_t kind) {
  return kind == kInstallFolder || kind == kInstallFolderStartup || kind == kInstallFolderVersioned;
}

bool IsSystemKind(uint32_t kind) {
  return kind == kSystemFolder || kind == kSystemComServer || kind == kSystemTypeLibrary;
}

// A target path, made absolute against the kind's base; one ending in '\' names a folder.
String TargetPath(const FileEntry& entry, const DestinationFolders& folders) {
  String path = entry.TargetOverride;
  // Only the shared kind resolves a relative target against sharedPath; every other kind, fonts
  // and system kinds included, uses installDir.
  const String& base = entry.Kind == kSharedFolder ? folders.sharedPath : folders.installDir;
  MakeAbsolute(path, base.Text());
  if (path.LastIs('\\')) path.Append(NameOf(entry.FileName));
  return path;
}

}  // namespace

bool ApplyNewFileName(FileEntry& entry) {
  if (entry.TargetOverride.IsEmpty() || entry.TargetOverride.ContainsChar('\\')) return false;
  entry.FileName = static_cast<String&&>(entry.TargetOverride);
  // The cast lets FileName take over the text, and clearing afterwards guarantees an empty
  // override, so DestinationIn goes on to choose the folder by flag or kind.
  entry.TargetOverride.Clear();
  return true;
}

int32_t DestinationIn(const FileEntry& entry, const DestinationFolders& folders,
                      Destination& destination) {
  destination.createDirectories = false;
  if (!entry.TargetOverride.IsEmpty()) {
    destination.path = TargetPath(entry, folders);
    destination.createDirectories = true;
    return kEntryRead;
  }
  const String* folder = nullptr;
  if (entry.Has(kInUninstallFolder)) {
    folder = &folders.uninstallDir;
  } else if (UsesInstallDir(entry.Kind)) {
    folder = &folders.installDir;
    destination.createDirectories = true;
  } else if (entry.Kind == kSharedFolder) {
    folder = &folders.sharedPath;
  } else if (entry.Kind == kFontsFolder) {
    folder = &folders.fontsFolder;
  } else if (IsSystemKind(entry.Kind)) {
    folder = &folders.systemFolder;
  } else {
    return kCodeInvalidKind;
  }
  JoinPathTo(destination.path, *folder, entry.FileName);
  return kEntryRead;
}
