// tests/host/path_variables_test.cpp: the variable table and the replacement of variables by values.
#include "install/path_variables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/host/string_test_util.h"

namespace {

// Replacement happens in place, so the text is first copied into a String and each call starts
// from a fresh one.
std::string Replaced(const char* text, const PathVariableValues& values) {
  String s(text);
  ReplacePathVariables(s, values);
  return Bytes(s);
}

// Each value is its row number in angle brackets, so a name wired to the wrong row shows directly:
// row 3 must come out as "<3>". The values hold no percent sign, so later rows find nothing in
// them to replace.
TEST(PathVariablesTest, EachNameStandsForItsOwnValue) {
  PathVariableValues values;
  std::string text;
  std::string expected;
  for (int32_t i = 0; i < kPathVariableCount; ++i) {
    values.value[i].Format("<%d>", i);
    text += kPathVariableNames[i];
    text += ' ';
    expected += "<" + std::to_string(i) + "> ";
  }
  EXPECT_EQ(Replaced(text.c_str(), values), expected);
}

// Both spellings in one text are replaced, so the search goes on after the first hit. Names
// outside the table stay as they are, percent signs included.
TEST(PathVariablesTest, NamesMatchInAnyCaseEveryTime) {
  PathVariableValues values;
  values.value[kInstallDirVariable] = "C:\\Program Files\\Acme";
  EXPECT_EQ(Replaced("Copy to %installdir%\\sub and %INSTALLDIR%", values),
            "Copy to C:\\Program Files\\Acme\\sub and C:\\Program Files\\Acme");
  EXPECT_EQ(Replaced("%SystemRoot%\\inf %Unknown%", values), "%SystemRoot%\\inf %Unknown%");
}

TEST(PathVariablesTest, ProgramsDirIsNotTheStartMenu) {
  PathVariableValues values;
  values.value[kProgramsDirVariable] = "C:\\Program Files";
  values.value[kSMProgramsDirVariable] = "C:\\Start Menu\\Programs";
  EXPECT_EQ(Replaced("%ProgramsDir%|%SMProgramsDir%", values),
            "C:\\Program Files|C:\\Start Menu\\Programs");
}

// Rows are applied once each, in table order. Row 3 gives "%WinDir%\app;%Temp%", row 31 turns the
// end into "%InstallDir%", and row 32 resolves "%WinDir%". Row 3 is past by then, so
// "%InstallDir%" remains.
TEST(PathVariablesTest, LaterVariablesSeeWhatEarlierOnesInserted) {
  PathVariableValues values;
  values.value[kInstallDirVariable] = "%WinDir%\\app";   // row 3 inserts a row-32 name
  values.value[kWinDirVariable] = "C:\\WINDOWS";
  values.value[kTempVariable] = "%InstallDir%";          // row 31 inserts a row-3 name: stays
  EXPECT_EQ(Replaced("%InstallDir%;%Temp%", values), "C:\\WINDOWS\\app;%InstallDir%");
}

// An empty value would turn "%SharedDir%\victim\*.txt" into "\victim\*.txt", a pattern at the root
// of a drive. An unknown name does not count as empty.
TEST(PathVariablesTest, NamesEmptyVariable) {
  PathVariableValues values;
  // Every row is filled first, so that the one cleared next is the sole cause of a true result.
  for (int32_t i = 0; i < kPathVariableCount; ++i) values.value[i] = "C:\\x";
  values.value[kSharedDirVariable].Clear();
  values.value[kBootDriveVariable] = "%shareddir%";  // row 1 brings in the empty row 7
  struct Case {
    const char* text;
    bool empty;
  } cases[] = {
      {"%SharedDir%\\victim\\*.txt", true},
      {"%InstallDir%\\a.txt;%SHAREDDIR%\\b.txt", true},
      {"%BootDrive%\\*.tmp", true},
      {"%InstallDir%\\*.tmp", false},
      {"*.tmp", false},
      {"%Unknown%\\a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesEmptyVariable(String(c.text), values), c.empty) << c.text;
}

// The letter is raised to upper case; a share or an empty path gives empty text.
TEST(PathVariablesTest, DriveWithColon) {
  EXPECT_EQ(Bytes(DriveWithColon(String("d:\\setup\\x.exe"))), "D:");
  EXPECT_EQ(Bytes(DriveWithColon(String("\\\\server\\share"))), "");
  EXPECT_EQ(Bytes(DriveWithColon(String())), "");
}

}  // namespace
