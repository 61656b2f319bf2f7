// tests/host/removal_list_test.cpp: the removal list's lines, markers and duplicate rule.
#include "install/removal_list.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

class RemovalListTest : public ::testing::Test {
 protected:
  // The list and its duplicate set outlive a test, so they are cleared on both sides of each one.
  void SetUp() override { ClearRemovalList(); }
  void TearDown() override { ClearRemovalList(); }
};

// A directory line starts with "~", a class key line with "!", and a file line has no marker. The
// first spelling is the one kept, and a file may share its path with a directory.
TEST_F(RemovalListTest, DirectoriesAndClassKeysOncePerPathInAnyCaseFilesEveryTime) {
  EXPECT_TRUE(AddRemovalEntry("C:\\Acme\\Data", kRemoveDirectory));
  EXPECT_FALSE(AddRemovalEntry("c:\\acme\\data", kRemoveDirectory));
  EXPECT_TRUE(AddRemovalEntry("C:\\Acme\\Data", kRemoveFile));
  EXPECT_TRUE(AddRemovalEntry("c:\\acme\\data", kRemoveFile));
  EXPECT_TRUE(AddRemovalEntry("Acme.Document", kRemoveClassKey));
  EXPECT_FALSE(AddRemovalEntry("ACME.DOCUMENT", kRemoveClassKey));
  EXPECT_EQ(Bytes(UninstallList),
            "~C:\\Acme\\Data\r\nC:\\Acme\\Data\r\nc:\\acme\\data\r\n!Acme.Document\r\n");
}

// "C:\\" has three characters and is refused for every kind; "C:\\a" has four and is the shortest
// accepted.
TEST_F(RemovalListTest, PathsShorterThanFourCharactersNeverEnter) {
  for (RemovalKind kind : {kRemoveFile, kRemoveDirectory, kRemoveClassKey}) {
    EXPECT_FALSE(AddRemovalEntry("C:\\", kind));
    EXPECT_FALSE(AddRemovalEntry("", kind));
  }
  EXPECT_TRUE(AddRemovalEntry("C:\\a", kRemoveFile));
  EXPECT_EQ(Bytes(UninstallList), "C:\\a\r\n");
}

TEST_F(RemovalListTest, ClearingForgetsTheLinesAndTheSet) {
  AddRemovalEntry("C:\\Acme", kRemoveDirectory);
  ClearRemovalList();
  EXPECT_TRUE(UninstallList.IsEmpty());
  // Accepted only if the set was emptied too; otherwise this spelling would be refused as a
  // duplicate.
  EXPECT_TRUE(AddRemovalEntry("C:\\ACME", kRemoveDirectory));
  EXPECT_EQ(Bytes(UninstallList), "~C:\\ACME\r\n");
}

}  // namespace
