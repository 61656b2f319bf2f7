// tests/win32/protected_folders_test.cpp: the tree guard against the folders wine's prefix names,
// asked without removing anything: the profile and the folders above and below it, the all-users
// folders, Program Files and Common Files, the Windows and system directories, and spellings
// that name them in other words (the short form, '..'); a product's own folder passes.
#include "core/protected_folders.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/system_folders.h"
#include "process/process_state.h"
#include "startup/system_defaults.h"

namespace {

std::string Text(const String& text) { return std::string(text.Data(), text.Length()); }

TEST(ProtectedFoldersWineTest, TheSystemsFoldersAndEveryFolderAboveOne) {
  InitSystemDefaults();
  std::string profile = Text(SpecialFolder(0x0028));  // CSIDL_PROFILE
  ASSERT_FALSE(profile.empty());
  std::string users = profile.substr(0, profile.rfind('\\'));
  std::string programFiles = Text(GetProgramFilesFolder());
  char shortForm[MAX_PATH] = "";
  GetShortPathNameA(programFiles.c_str(), shortForm, MAX_PATH);
  const std::string guarded[] = {profile,
                                 users,
                                 profile + "\\.",
                                 Text(GetDesktopFolder()),
                                 Text(GetDocumentsFolder()),
                                 Text(GetCommonDocumentsFolder()),
                                 Text(GetAppDataFolder()),
                                 Text(GetProgramsFolder()),
                                 Text(GetCommonProgramsFolder()),
                                 programFiles,
                                 programFiles + "\\Acme\\..",
                                 Text(GetCommonFilesFolder()),
                                 Text(GetSystemFolder()),
                                 Text(Process.WindowsDir),
                                 shortForm,
                                 "C:\\",
                                 "\\\\server\\share",
                                 "relative\\folder"};
  for (const std::string& tree : guarded) {
    SCOPED_TRACE(tree);
    EXPECT_TRUE(IsProtectedTree(tree.c_str()));
  }
  for (const std::string& tree : {programFiles + "\\Acme", Text(GetCommonFilesFolder()) + "\\Acme Shared",
                                  profile + "\\Acme", std::string("C:\\Acme")}) {
    SCOPED_TRACE(tree);
    EXPECT_FALSE(IsProtectedTree(tree.c_str()));
  }
}

}  // namespace
