// tests/win32/path_update_test.cpp: UpdatePath on the boot drive's autoexec.bat, on the real file
// of the test prefix. One test walks every case in turn, since they share that one file; the
// file's earlier state is put back at the end.
#include "install/path_update.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/short_path.h"
#include "core/system_folders.h"
#include "process/process_state.h"
#include "tests/win32/scratch_folder.h"

namespace {

class AutoexecFile {
 public:
  AutoexecFile() : path(std::string(1, GetBootDrive()) + ":\\autoexec.bat") {
    existed = PathPresent(path);
    if (existed) saved = GetFile(path);
  }
  ~AutoexecFile() {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (existed) {
      PutFile(path, saved);
    } else {
      DeleteFileA(path.c_str());
    }
  }
  const std::string path;

 private:
  bool existed = false;
  std::string saved;
};

TEST(PathUpdateTest, AddsAndRemovesTheShortDirectoryOnAutoexecBat) {
  ScratchFolder scratch;
  AutoexecFile autoexec;
  std::string dir = scratch.Join("Acme Path Product");
  CreateDirectoryA(dir.c_str(), nullptr);
  Process.InstallDir = dir.c_str();
  std::string shortDir = Str(ShortPath(Process.InstallDir));
  ASSERT_EQ(shortDir.find(' '), std::string::npos) << "wine gave no short form for " << dir;
  const std::string line = "PATH=%PATH%;" + shortDir + "\r\n";
  const std::string report = "Unable to modify " + autoexec.path + ".  You will need to manually ";

  // Removing from a missing file: the report with "remove" and "from" and the long directory.
  DeleteFileA(autoexec.path.c_str());
  EXPECT_EQ(Str(UpdatePath(false)), report + "remove " + dir + " from the PATH environment variable.\r\n\r\n");
  EXPECT_FALSE(PathPresent(autoexec.path));

  // Adding to a missing file creates it with an empty first line.
  EXPECT_EQ(Str(UpdatePath(true)), "");
  EXPECT_EQ(GetFile(autoexec.path), "\r\n" + line);

  // Adding when the line is there in another case writes nothing.
  std::string lower = line;
  for (char& ch : lower) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
  PutFile(autoexec.path, "@ECHO OFF\r\n" + lower);
  EXPECT_EQ(Str(UpdatePath(true)), "");
  EXPECT_EQ(GetFile(autoexec.path), "@ECHO OFF\r\n" + lower);

  // Adding after a last line without its line end ends that line first.
  PutFile(autoexec.path, "@ECHO OFF");
  EXPECT_EQ(Str(UpdatePath(true)), "");
  EXPECT_EQ(GetFile(autoexec.path), "@ECHO OFF\r\n" + line);

  // Removing the line from the middle, and as a last line without its line end.
  PutFile(autoexec.path, "@ECHO OFF\r\n" + line + "REM end\r\n");
  EXPECT_EQ(Str(UpdatePath(false)), "");
  EXPECT_EQ(GetFile(autoexec.path), "@ECHO OFF\r\nREM end\r\n");
  PutFile(autoexec.path, "@ECHO OFF\r\n" + line.substr(0, line.size() - 2));
  EXPECT_EQ(Str(UpdatePath(false)), "");
  EXPECT_EQ(GetFile(autoexec.path), "@ECHO OFF\r\n");

  // Removing when no such line exists leaves the file byte for byte.
  const std::string other = "@ECHO OFF\r\nPATH=%PATH%;C:\\OTHER\r\nSET PATH=%PATH%;" + shortDir + "\r\n";
  PutFile(autoexec.path, other);
  EXPECT_EQ(Str(UpdatePath(false)), "");
  EXPECT_EQ(GetFile(autoexec.path), other);

  // A read-only file cannot be changed: the report with "add" and "to"; the file stays as it was.
  PutFile(autoexec.path, "@ECHO OFF\r\n");
  SetFileAttributesA(autoexec.path.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Str(UpdatePath(true)), report + "add " + dir + " to the PATH environment variable.\r\n\r\n");
  EXPECT_EQ(GetFile(autoexec.path), "@ECHO OFF\r\n");
}

}  // namespace
