// archive/settings_defaults.cpp: the default names and directories of the settings.
#include "archive/settings_defaults.h"

#include "core/path_text.h"

// Fills missing names and directories from the publisher and product name, and makes directories
// absolute against a folder the caller passes in. The functions share no state; PlaceInstallDir
// alone edits its argument in place.
const char kMasterDirToken[] = "<master>";

String DefaultSharedPath(const String& field, const String& publisher, const String& productName,
                         bool registered, const String& commonFilesDir) {
  // An unregistered product gets an empty path even when the field holds one.
  if (!registered) return String();
  String path = field;
  if (path.IsEmpty()) path = publisher.IsBlank() ? productName : publisher;
  MakeAbsolute(path, commonFilesDir.Text());
  return path;
}

String DefaultStartMenu(const String& field, const String& publisher, const String& productName) {
  if (!field.IsEmpty()) return field;
  if (publisher.IsEmpty()) return productName;
  // "Acme" and "Tool" give "Acme\Tool".
  return publisher + "\\" + productName;
}

String DefaultUninstallKey(const String& field, const String& productName) {
  return field.IsBlank() ? productName : field;
}

bool IsMasterDir(const String& dir) {
  return dir.Compare(kMasterDirToken, false, String::kAll) == 0;
}

void PlaceInstallDir(String& dir, String programFilesDir, bool sixtyFourBit) {
  if (IsMasterDir(dir)) return;
  // The folder was passed by value, so the caller's string keeps its suffix: "C:\Program Files
  // (x86)" becomes "C:\Program Files" only here.
  if (sixtyFourBit) programFilesDir.StripSuffixNoCase(" (x86)");
  MakeAbsolute(dir, programFilesDir.Text());
}
