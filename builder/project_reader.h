// builder/project_reader.h: reads a project file (TOML) into a Project: named settings, the
// product's files and the layout of the installer, with the builder's defaults for everything the
// file leaves out.
#ifndef BUILDER_PROJECT_READER_H
#define BUILDER_PROJECT_READER_H

#include <string>

#include "builder/project.h"
#include "builder/project_table.h"

// Reads the project file at `path`; relative file names in it are found from its directory.
// Throws ProjectError (builder/project_error.h) naming the file, the line and what is wrong.
Project ReadProject(const std::string& path);

// The same for project text already in memory; `source` names it and gives the directory.
Project ReadProjectText(const std::string& text, const ProjectSource& source);

#endif
