// tests/host/path_update_test.cpp: the PATH line of autoexec.bat and the edits that add and
// remove it.
#include "install/path_update.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

const char kLine[] = "PATH=%PATH%;C:\\PROGRA~1\\ACME\r\n";

TEST(PathUpdateTest, TheLineCarriesTheDirectoryAfterThePathVariable) {
  EXPECT_EQ(Bytes(PathLine("C:\\PROGRA~1\\ACME")), kLine);
}

TEST(PathUpdateTest, Adding) {
  struct Case {
    const char* before;
    const char* after;
    bool changed;
  };
  const Case cases[] = {
      // A missing or empty file: an empty first line, then the PATH line.
      {"", "\r\nPATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", true},
      {"@ECHO OFF\r\n", "@ECHO OFF\r\nPATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", true},
      // A last line without its line end is ended first.
      {"@ECHO OFF", "@ECHO OFF\r\nPATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", true},
      {"@ECHO OFF\n", "@ECHO OFF\nPATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", true},
      // Already there in another letter case: nothing is written.
      {"path=%path%;c:\\progra~1\\acme\r\nREM\r\n", "path=%path%;c:\\progra~1\\acme\r\nREM\r\n", false},
  };
  for (const Case& c : cases) {
    String text(c.before);
    EXPECT_EQ(AddPathLine(text, kLine), c.changed) << c.before;
    EXPECT_EQ(Bytes(text), c.after) << c.before;
  }
}

TEST(PathUpdateTest, Removing) {
  struct Case {
    const char* before;
    const char* after;
    bool changed;
  };
  const Case cases[] = {
      {"@ECHO OFF\r\nPATH=%PATH%;C:\\PROGRA~1\\ACME\r\nREM end\r\n", "@ECHO OFF\r\nREM end\r\n", true},
      {"\r\nPATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", "\r\n", true},
      // Another letter case; only the first of two occurrences.
      {"path=%path%;c:\\progra~1\\acme\r\nPATH=%PATH%;C:\\PROGRA~1\\ACME\r\n",
       "PATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", true},
      // The file's last line without its line end.
      {"@ECHO OFF\r\nPATH=%PATH%;C:\\PROGRA~1\\ACME", "@ECHO OFF\r\n", true},
      // No such line: untouched, byte for byte.
      {"@ECHO OFF\r\nPATH=%PATH%;C:\\OTHER\r\n", "@ECHO OFF\r\nPATH=%PATH%;C:\\OTHER\r\n", false},
      {"", "", false},
      // Another line that merely holds the text is never cut.
      {"SET PATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", "SET PATH=%PATH%;C:\\PROGRA~1\\ACME\r\n", false},
      {"PATH=%PATH%;C:\\PROGRA~1\\ACMETOOL\r\n", "PATH=%PATH%;C:\\PROGRA~1\\ACMETOOL\r\n", false},
      {"PATH=%PATH%;C:\\PROGRA~1\\ACMETOOL", "PATH=%PATH%;C:\\PROGRA~1\\ACMETOOL", false},
  };
  for (const Case& c : cases) {
    String text(c.before);
    EXPECT_EQ(RemovePathLine(text, kLine), c.changed) << c.before;
    EXPECT_EQ(Bytes(text), c.after) << c.before;
  }
}

TEST(PathUpdateTest, TheReportNamesTheFileTheChangeAndTheLongDirectory) {
  EXPECT_EQ(Bytes(PathChangeReport("C:\\autoexec.bat", true, "C:\\Program Files\\Acme")),
            "Unable to modify C:\\autoexec.bat.  You will need to manually add C:\\Program Files\\Acme "
            "to the PATH environment variable.\r\n\r\n");
  EXPECT_EQ(Bytes(PathChangeReport("C:\\autoexec.bat", false, "C:\\100%\\Acme")),
            "Unable to modify C:\\autoexec.bat.  You will need to manually remove C:\\100%\\Acme "
            "from the PATH environment variable.\r\n\r\n");
}

}  // namespace
