// builder/project_error.cpp: the wording of project-file faults.
#include "builder/project_error.h"

namespace {

std::string Where(const std::string& file, int64_t line, int64_t column) {
  std::string where = file;
  if (line > 0) where += ":" + std::to_string(line);
  if (line > 0 && column > 0) where += ":" + std::to_string(column);
  return where;
}

}  // namespace

ProjectError::ProjectError(const std::string& file, int64_t line, int64_t column,
                           const std::string& what)
    : std::runtime_error(Where(file, line, column) + ": error: " + what) {}
