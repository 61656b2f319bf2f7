// install/path_update.h: the installation directory on the command path that the boot drive's
// autoexec.bat sets up. The text edits are plain functions; UpdatePath does the file.
#ifndef INSTALL_PATH_UPDATE_H
#define INSTALL_PATH_UPDATE_H

#include "core/string.h"

// "PATH=%PATH%;<directory>" and CR LF.
String PathLine(const String& directory);
// Adds `line` at the end of `text` (after a CR LF when the text does not end with a line feed)
// unless the text holds it already, ignoring case. Returns whether the text changed.
bool AddPathLine(String& text, const String& line);
// Removes the first line of `text` that is `line` (ignoring case), or else a last line that is
// `line` without its CR LF. Only whole lines count, so no other line is ever cut. Returns whether
// the text changed.
bool RemovePathLine(String& text, const String& line);
// The text that tells a user to make the change by hand: the file, "add"/"remove", the directory.
String PathChangeReport(const String& file, bool add, const String& directory);

// Adds (`add`) or removes InstallDir (in its short form) on the boot drive's autoexec.bat. Returns
// empty on success, else the text a user needs to make the change by hand: the file cannot be
// opened, read or replaced. The file is replaced whole only by its complete new text, so a failed
// write leaves it as it was. Win32 only.
String UpdatePath(bool add);

#endif
