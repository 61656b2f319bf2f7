// install/path_variables.h: the 32 %Name% directory variables that archive texts naming a path may
// hold, their values, and their expansion.
//
// The names are the archive's (archive/path_variable_names.h); the replacement is plain text (install/path_variables.cpp); gathering the values
// from the system is the Win32 part (install/path_variables_win32.cpp). Values are gathered afresh
// at every expansion; a folder that cannot be determined gives its fallback or an empty value.
#ifndef INSTALL_PATH_VARIABLES_H
#define INSTALL_PATH_VARIABLES_H

#include <stdint.h>

#include "archive/path_variable_names.h"
#include "core/string.h"

// One value per variable, indexed by PathVariable.
struct PathVariableValues {
  String value[kPathVariableCount];
};

// Replaces every occurrence of each variable (ignoring case) by its value, in table order, so a
// value inserted by an earlier variable is examined by the later ones. Returns the number replaced.
int32_t ReplacePathVariables(String& text, const PathVariableValues& values);

// Whether `text` names (ignoring case) a variable whose value is empty: such a text would point
// somewhere else than it says (an empty %SharedDir% turns "%SharedDir%\x" into the drive root).
bool NamesEmptyVariable(const String& text, const PathVariableValues& values);

// The drive of a path as the variables give it: its letter and ':', empty without a drive letter.
String DriveWithColon(const String& path);
// Appends `letter` and ':' to `out`; nothing for no letter (0).
void AppendDriveWithColon(String& out, char letter);

// ---- Gathering and expanding (Win32) ----
// The current values: the folder queries, the process state, and the installation's uninstall and
// shared directories as given.
PathVariableValues GatherPathVariables(const String& uninstallDir, const String& sharedDir);
// GatherPathVariables for this run: the uninstall directory is InstallDir joined with the
// settings' UninstallSubdir, the shared directory the settings' SharedPath.
PathVariableValues CurrentPathVariables();
// The 32 replacements with the values the installation run knows, then the environment's
// variables (a failed environment expansion keeps the text of the replacements).
void ExpandPathVariables(String& text);
// NamesEmptyVariable with the values the installation run knows.
bool NamesEmptyPathVariable(const String& text);

#endif
