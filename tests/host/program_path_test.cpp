// tests/host/program_path_test.cpp: the program path taken from the command line.
#include "archive/program_file.h"

#include <gtest/gtest.h>

namespace {

// A quoted path runs to its closing quote, or to the end if unclosed, and a doubled quote inside
// gives one. An unquoted path ends at a space or tab. ".EXE" is added only when the last component
// has no dot.
TEST(ProgramPath, FromTheCommandLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   ", ""},
      {"setup", "setup.EXE"},
      {"  setup.exe /a", "setup.exe"},
      {"\"C:\\Program Files\\setup.exe\" /a", "C:\\Program Files\\setup.exe"},
      {"\"C:\\My \"\"Big\"\" Dir\\setup\" /a", "C:\\My \"Big\" Dir\\setup.EXE"},
      {"\"C:\\unclosed quote\\setup", "C:\\unclosed quote\\setup.EXE"},
      {"C:\\dir.d\\setup /n:\"x\"", "C:\\dir.d\\setup.EXE"},
      {"C:\\dir\\setup.\t/a", "C:\\dir\\setup."},
      {"\"\" /a", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(ProgramPathFromCommandLine(c.first).Text(), c.second) << c.first;
}

}  // namespace
