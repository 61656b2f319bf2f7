// install/uninstall_registration.h: the product's registration for removal: the uninstaller
// program, the Windows uninstall key with every value the uninstaller reads, and Uninstall.DAT.
#ifndef INSTALL_UNINSTALL_REGISTRATION_H
#define INSTALL_UNINSTALL_REGISTRATION_H

#include <stdint.h>

#include "core/string.h"

extern const char kUninstallKeyError[];  // "Unable to save the uninstall information ..."

// Message `number` as Uninstall.DAT keeps it for the uninstaller: as the format it is used as when
// it takes values (the product name's percent signs doubled), else as it is shown.
String UninstallerMessageText(int32_t number);

// The command line that runs the uninstaller: its path in double quotes (so that a path with
// blanks can never start another program), " /a" for the quiet form, then the arguments.
String UninstallCommand(const String& uninstallerPath, const String& arguments, bool quiet);

// "VersionMajor" and "VersionMinor" of a display version: the first number, and the number right
// after the first '.'. False, both unchanged, when the version has no '.'.
bool VersionNumbers(const String& displayVersion, int32_t& major, int32_t& minor);

// The "ProductFonts" text to store: `current` (this run's fonts text), then each item of
// `previous` (the value the key held) that `current` lacks, compared ignoring case. A font that a
// repeated installation finds in place is not registered again, yet the uninstaller must still
// release it. Items are a quoted face and a quoted file name, each followed by a space.
String KeptFontsText(const String& previous, const String& current);

// Writes the uninstaller program (UninstallerPath) from the uninstaller image and the uninstall
// key, and checks that "UninstallString" reads back; failures go to ErrorReport. Win32 only.
void RegisterUninstall();
// Writes Uninstall.DAT (UninstallDataPath) through a temporary file that replaces the old one
// only when complete; false, the old file kept and the reason in the last error, when it could
// not be written. Win32 only.
bool WriteUninstallData();
// InstallDir joined with UninstallSubdir and "Uninstall.DAT".
String UninstallDataPath();

#endif
