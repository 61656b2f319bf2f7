// archive/program_file.cpp: the program path taken from the command line.
#include "archive/program_file.h"

namespace {

bool IsBlankChar(char ch) { return ch == ' ' || ch == '\t'; }

// Whether the file name part (after the last backslash) holds a dot.
bool HasExtension(const String& path) {
  int32_t nameStart = path.FindLastChar('\\') + 1;
  return path.FindChar('.', nameStart) >= 0;
}

}  // namespace

String ProgramPathFromCommandLine(const char* commandLine) {
  String line(commandLine);
  line.TrimLeft();
  String path;
  if (line.FirstIs('"')) {
    path = line.PopQuoted('"', 0);
  } else {
    int32_t blank = 0;
    while (blank < line.Length() && !IsBlankChar(line.CharAt(blank))) ++blank;
    line.CopyRange(path, 0, blank);
  }
  if (!path.IsBlank() && !HasExtension(path)) path.Append(".EXE");
  return path;
}
