// tests/win32/shared_counts_test.cpp: the shared-file reference counts: two installations add one
// each, a reinstall releases the previous installation's references before counting again.
#include "install/shared_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/registry_key.h"
#include "install/install_log.h"
#include "install/sequence_state.h"
#include "tests/win32/scratch_folder.h"

namespace {

const char kCountsPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

class SharedCountsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string base = "C:\\xaru-shared-" + std::to_string(GetCurrentProcessId());
    first = base + "\\one.dll";
    second = base + "\\two.ocx";
    ClearSharedLists();
    SharedList.Append(String(first.c_str()));
    SharedList.Append(String((second + "^").c_str()));
  }
  void TearDown() override {
    RegistryKey key;
    key.OpenSoftware("Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false, 0);
    key.DeleteValue(first.c_str());
    key.DeleteValue(second.c_str());
    ClearSharedLists();
    Sequence = SequenceState();
  }
  // The count of `path`, -1 when it has none.
  int Count(const std::string& path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCountsPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return -1;
    }
    DWORD value = 0, size = sizeof value;
    LONG result = RegQueryValueExA(key, path.c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? static_cast<int>(value) : -1;
  }
  void Install(const String& previous, bool reinstall) {
    Sequence.PreviousSharedFiles = previous;
    Sequence.Reinstall = reinstall;
    UpdateSharedCounts();
  }

  std::string first;
  std::string second;
};

TEST_F(SharedCountsTest, EachInstallationCountsAndAReinstallReleasesFirst) {
  ErrorReport.Clear();
  Install(String(), false);
  EXPECT_EQ(Count(first), 1);
  EXPECT_EQ(Count(second), 1);
  std::string once = "\"" + first + "\";\"" + second + "^\"";
  EXPECT_EQ(Str(SharedFilesText), once);

  Install(SharedFilesText, false);
  EXPECT_EQ(Count(first), 2);
  EXPECT_EQ(Str(SharedFilesText), once + ";" + once);  // the previous items stay in front

  // A reinstall over the first installation releases its one reference each, then counts again.
  Install(String(once.c_str()), true);
  EXPECT_EQ(Count(first), 2);
  EXPECT_EQ(Str(SharedFilesText), once);

  // Released down to nothing, the value goes, and comes back at 1.
  Install(String((once + ";" + once).c_str()), true);
  EXPECT_EQ(Count(first), 1);
  EXPECT_TRUE(ErrorReport.IsEmpty());
}

}  // namespace
