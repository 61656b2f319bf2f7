// builder/path_variable_names.h: the warning about a %Name% in a path field that names none of the
// installer's path variables (archive/path_variable_names.h): unless the installing system's
// environment knows the name, it stays as written, so a guess such as %InstallPath% lands in a
// folder of that name. A warning, not a fault, since the batches and the system may know it.
#ifndef BUILDER_PATH_VARIABLE_NAMES_H
#define BUILDER_PATH_VARIABLE_NAMES_H

#include <string>

#include "builder/project_table.h"

// Whether `name` ("%InstallDir%", case ignored) is one of the installer's path variables.
bool IsPathVariable(const std::string& name);

// Warns at `key` once for each %Name% in `text` (a letter, then letters, digits or '_') that is no
// path variable.
void WarnUnknownVariables(const ProjectTable& table, const char* key, const std::string& text);

#endif
