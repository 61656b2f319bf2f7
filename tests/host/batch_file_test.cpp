// tests/host/batch_file_test.cpp: the batch file's exact text and the interpreter's command line.
#include "install/batch_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/host/string_test_util.h"

namespace {

// Every value names its variable, so the expected text shows which value went into which line.
PathVariableValues NamedValues() {
  PathVariableValues values;
  // Takes the percent signs off the variable's name and marks the rest as a value, so a name
  // SystemDir between percent signs gives SystemDir-value.
  for (int32_t i = 0; i < kPathVariableCount; ++i) {
    values.value[i] = kPathVariableNames[i];
    values.value[i].StripFirst('%');
    values.value[i].StripLast('%');
    values.value[i].Append("-value");
  }
  // The drive is a bare letter because the batch text adds the colon itself: D is expected as D:
  // below.
  values.value[kInstallerDriveVariable] = "D";
  return values;
}

// The comparison is exact, so the order of these lines counts too. A variable added to the batch
// text needs its line here at the same place.
const char kSetLines[] =
    "SET UninstallDir=UninstallDir-value\r\n"
    "SET SharedDir=SharedDir-value\r\n"
    "SET InstallerFilepath=InstallerFilepath-value\r\n"
    "SET InstallerDir=InstallerDir-value\r\n"
    "SET InstallerFilename=InstallerFilename-value\r\n"
    "SET InstallerDrive=D:\r\n"
    "SET SystemDir=SystemDir-value\r\n"
    "SET DeviceDir=DeviceDir-value\r\n"
    "SET MediaDir=MediaDir-value\r\n"
    "SET FavoritesDir=FavoritesDir-value\r\n"
    "SET FavoritesAllDir=FavoritesAllDir-value\r\n"
    "SET FontDir=FontDir-value\r\n"
    "SET DesktopDir=DesktopDir-value\r\n"
    "SET DesktopAllDir=DesktopAllDir-value\r\n"
    "SET DocumentDir=DocumentDir-value\r\n"
    "SET DocumentAllDir=DocumentAllDir-value\r\n"
    "SET ProgramsDir=ProgramsDir-value\r\n"
    "SET StartMenuDir=StartMenuDir-value\r\n"
    "SET StartMenuAllDir=StartMenuAllDir-value\r\n"
    "SET SMProgramsDir=SMProgramsDir-value\r\n"
    "SET SMProgramsAllDir=SMProgramsAllDir-value\r\n"
    "SET StartupDir=StartupDir-value\r\n"
    "SET StartupAllDir=StartupAllDir-value\r\n"
    "SET BootDrive=BootDrive-value\r\n"
    "SET CommonDir=CommonDir-value\r\n"
    "SET Inetpub=Inetpub-value\r\n"
    "SET AppDataDir=AppDataDir-value\r\n"
    "SET AppDataAllDir=AppDataAllDir-value\r\n";

// The length is compared first; otherwise the subtraction would wrap around for a text shorter
// than its expected end.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Text(const char* directory, const char* commands, bool stripPauses) {
  return Bytes(BuildBatchText(NamedValues(), String(directory), String(commands), stripPauses));
}

TEST(BatchFileTest, ExactTextWithDirectory) {
  // The directory keeps its lower-case c:, while the drive taken from it is written as C:.
  std::string expected = std::string("@echo off\r\nSET InstallDir=c:\\Acme\r\nSET InstallDrive=C:\r\n") +
                         kSetLines + "copy a b\r\npause\r\n";
  EXPECT_EQ(Text("c:\\Acme", "copy a b\r\npause\r\n", false), expected);
}

TEST(BatchFileTest, NoInstallLinesWithoutDirectoryAndEmptyValuesStayEmpty) {
  // Default values are empty strings, and the empty directory drops both install lines altogether.
  PathVariableValues values;
  std::string text = Bytes(BuildBatchText(values, String(), String("echo"), false));
  EXPECT_EQ(text.find("InstallDir="), std::string::npos);
  EXPECT_EQ(text.find("InstallDrive="), std::string::npos);
  // An empty drive gets no colon; a lone colon here would make a broken path out of any use of the
  // variable.
  EXPECT_NE(text.find("\r\nSET InstallerDrive=\r\n"), std::string::npos);
  // The commands follow the last SET line directly, and no line end is added after them.
  EXPECT_TRUE(EndsWith(text, "SET AppDataAllDir=\r\necho")) << text;
  // The values are empty here, so a match could come only from a variable's name.
  EXPECT_EQ(text.find("Temp"), std::string::npos);
  EXPECT_EQ(text.find("WinDir"), std::string::npos);

  std::string network = Text("\\\\server\\share", "echo", false);
  // A network path has no drive letter. Unlike the case without a directory, the drive line stays
  // and is empty.
  EXPECT_NE(network.find("SET InstallDir=\\\\server\\share\r\nSET InstallDrive=\r\n"), std::string::npos);
}

TEST(BatchFileTest, PausesGoOnlyWhenAsked) {
  const char commands[] = "echo 1\r\n@pause\r\necho 2";
  EXPECT_TRUE(EndsWith(Text("", commands, false), "-value\r\necho 1\r\n@pause\r\necho 2"));
  // Taking out the pauses also ends the last line: echo 2 gains the line end it did not have
  // above.
  EXPECT_TRUE(EndsWith(Text("", commands, true), "-value\r\necho 1\r\necho 2\r\n"));
}

TEST(BatchFileTest, EveryLineEndBecomesCrLf) {
  // Lone and paired line ends each become one CR LF. The last line, e, has none and gets none.
  EXPECT_TRUE(EndsWith(Text("", "a\nb\rc\n\rd\r\ne", false), "-value\r\na\r\nb\r\nc\r\nd\r\ne"));
}

TEST(BatchFileTest, CommandLine) {
  // The interpreter's path arrives with its quotes and is used as it is, while the batch file's
  // path is quoted here.
  EXPECT_EQ(Bytes(BatchCommandLine(String("\"C:\\Win Dir\\cmd.exe\""), String("C:\\T\\XARUBAT.BAT"))),
            "\"C:\\Win Dir\\cmd.exe\" /e:10000 /c \"C:\\T\\XARUBAT.BAT\"");
}

}  // namespace
