// builder/project_error.h: a fault in a project file, worded "FILE:LINE:COLUMN: error: what is
// wrong".
#ifndef BUILDER_PROJECT_ERROR_H
#define BUILDER_PROJECT_ERROR_H

#include <stdint.h>

#include <stdexcept>
#include <string>

class ProjectError : public std::runtime_error {
 public:
  // A line or column of 0 is left out of the text (a fault of the file as a whole).
  ProjectError(const std::string& file, int64_t line, int64_t column, const std::string& what);
};

#endif
