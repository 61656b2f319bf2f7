// tests/win32/path_variables_test.cpp: expanding directory variables with the values of the running
// system, then the environment's variables.
#include "install/path_variables.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/system_folders.h"
#include "process/process_state.h"
#include "startup/system_defaults.h"
#include "tests/win32/scratch_folder.h"

namespace {

// ExpandPathVariables changes its argument in place, so this wrapper works on a copy and returns
// it, letting each test compare input and result on one line.
std::string Expanded(const char* text) {
  String s(text);
  ExpandPathVariables(s);
  return Str(s);
}

std::string OwnFile() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

class PathVariablesWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    InitSystemDefaults();
    // The install directory is saved after the defaults are set, so TearDown puts back what
    // InitSystemDefaults left and not an older value.
    savedInstallDir = Process.InstallDir;
    Process.InstallDir = "d:\\Acme Editor";
  }
  void TearDown() override { Process.InstallDir = savedInstallDir; }

  String savedInstallDir;
};

TEST_F(PathVariablesWin32Test, ProcessValuesAndTheInstallerItself) {
  // Variable names match in any case. The drive comes out in upper case with its colon, so
  // "d:\\Acme Editor" gives "D:".
  EXPECT_EQ(Expanded("Copy to %installdir%\\sub on %InstallDrive%"),
            "Copy to d:\\Acme Editor\\sub on D:");
  EXPECT_EQ(Expanded("%WinDir%|%Temp%"), Str(Process.WindowsDir) + "|" + Str(Process.TempDir));
  std::string own = OwnFile();
  std::string directory = own.substr(0, own.rfind('\\'));
  EXPECT_EQ(Expanded("%InstallerFilepath%"), own);
  EXPECT_EQ(Expanded("%InstallerDir%\\%InstallerFilename%"), own);
  // %InstallerDrive% is the bare letter, unlike %InstallDrive% and %BootDrive%, which bring their
  // colon along. A text that uses it has to add the colon itself.
  EXPECT_EQ(Expanded("[%InstallerDrive%]"), "[" + own.substr(0, 1) + "]");
  EXPECT_EQ(Expanded("%BootDrive%"), std::string(1, GetBootDrive()) + ":");
}

TEST_F(PathVariablesWin32Test, FolderValues) {
  EXPECT_EQ(Expanded("%ProgramsDir%"), Str(GetProgramFilesFolder()));
  EXPECT_EQ(Expanded("%SMProgramsDir%"), Str(GetProgramsFolder()));
  // The folder value carries no closing backslash, so the text supplies the separator.
  EXPECT_EQ(Expanded("%SystemDir%\\x.dll"), Str(GetSystemFolder()) + "\\x.dll");
  EXPECT_EQ(Expanded("%FONTDIR%"), Str(GetFontsFolder()));
}

TEST_F(PathVariablesWin32Test, EnvironmentVariablesAfterTheDirectoryVariables) {
  char systemRoot[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableA("SystemRoot", systemRoot, MAX_PATH), 0u);
  EXPECT_EQ(Expanded("%SystemRoot%\\inf"), std::string(systemRoot) + "\\inf");
  ASSERT_TRUE(SetEnvironmentVariableA("XARU_TEST_VARIABLE", "%InstallDir%"));
  // The environment's expansion comes last, so what it inserts stays as it is.
  EXPECT_EQ(Expanded("%XARU_TEST_VARIABLE%"), "%InstallDir%");
  // A null value removes the variable again, since the environment is shared by the whole test
  // process.
  SetEnvironmentVariableA("XARU_TEST_VARIABLE", nullptr);
  // An unknown name keeps its percent signs and stays in the text as typed.
  EXPECT_EQ(Expanded("%NoSuchVariableAnywhere%"), "%NoSuchVariableAnywhere%");
}

}  // namespace
