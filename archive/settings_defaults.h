// archive/settings_defaults.h: the defaults the installer gives the settings' names and directories
// when the archive leaves them empty. Plain text rules; the folders come from the caller.
#ifndef ARCHIVE_SETTINGS_DEFAULTS_H
#define ARCHIVE_SETTINGS_DEFAULTS_H

#include "core/string.h"

// The value that stands for the master product's directory in DefaultInstallDir (any case).
extern const char kMasterDirToken[];

// SharedPath: an empty field becomes `publisher` when that is not blank, else `productName`. When
// the product is `registered` for removal the result is made absolute against `commonFilesDir`;
// otherwise it is empty.
String DefaultSharedPath(const String& field, const String& publisher, const String& productName,
                         bool registered, const String& commonFilesDir);

// ProductStartMenu: an empty field becomes `publisher` + '\' + `productName` (the publisher part
// only when it is not empty).
String DefaultStartMenu(const String& field, const String& publisher, const String& productName);

// UninstallKey: a blank field becomes `productName`.
String DefaultUninstallKey(const String& field, const String& productName);

// Whether `dir` is the master product's directory token.
bool IsMasterDir(const String& dir);

// The last step of DefaultInstallDir, once the caller has replaced "<os>" and expanded the path
// variables (the installer's own steps): unless `dir` is the master token it is made absolute
// against `programFilesDir`, which with `sixtyFourBit` first loses a trailing " (x86)".
void PlaceInstallDir(String& dir, String programFilesDir, bool sixtyFourBit);

#endif
