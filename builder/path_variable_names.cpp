// builder/path_variable_names.cpp: finding %Name% texts that are no path variable.
#include "builder/path_variable_names.h"

#include <ctype.h>

#include <set>

#include "builder/windows_names.h"
#include "archive/path_variable_names.h"

// Scans a path text from one percent sign to the next, looks each complete %Name% up in the
// installer's table with case ignored, and warns at the project key once per distinct unknown
// name.
bool IsPathVariable(const std::string& name) {
  std::string lower = LowerAscii(name);
  for (int32_t i = 0; i < kPathVariableCount; ++i)
    if (LowerAscii(kPathVariableNames[i]) == lower) return true;
  return false;
}

void WarnUnknownVariables(const ProjectTable& table, const char* key, const std::string& text) {
  std::set<std::string> warned;
  size_t start = text.find('%');
  while (start != std::string::npos) {
    size_t end = start + 1;
    bool word = end < text.size() && isalpha(static_cast<unsigned char>(text[end]));
    while (word && end < text.size() &&
           (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      ++end;
    if (!word || end >= text.size() || text[end] != '%') {
      // Restarting one character on lets a percent sign that ended a failed match open the next
      // one: in "50%%Foo%" the second sign starts %Foo%.
      start = text.find('%', start + 1);
      continue;
    }
    std::string name = text.substr(start, end + 1 - start);
    if (!IsPathVariable(name) && warned.insert(LowerAscii(name)).second) {
      table.WarnKey(key, name + " is no path variable of the installer; it stays as written "
                               "unless the installing system has an environment variable of "
                               "that name (README lists the path variables)");
    }
    // Steps past the closing sign, so in "%A%B%" the B is not read as a name.
    start = text.find('%', end + 1);
  }
}
