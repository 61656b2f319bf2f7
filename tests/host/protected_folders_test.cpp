// tests/host/protected_folders_test.cpp: the text rules of the tree guard: roots, relative paths,
// and the folders that hold a protected one.
#include "core/protected_folders.h"

#include <gtest/gtest.h>

namespace {

// "C:Acme" and "\\Acme" count as relative because they depend on the current directory or drive. A
// server and share with no folder below them count as a root.
TEST(ProtectedFoldersTest, RootsAndRelativePathsAreNeverTrees) {
  for (const char* path : {"", "  ", "C:", "C:\\", "c:\\\\", "\\\\server", "\\\\server\\share",
                           "\\\\server\\share\\", "Acme", "Acme\\Data", "C:Acme", "\\Acme"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(IsRootOrRelative(path));
  }
  for (const char* path : {"C:\\Acme", "D:\\Acme\\Data\\", "\\\\server\\share\\Acme"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(IsRootOrRelative(path));
  }
}

// Protection reaches upwards only: folders above a named one are protected, those below it are
// not.
TEST(ProtectedFoldersTest, AFolderIsProtectedWhenItIsOrHoldsANamedOne) {
  Vector<String> named;
  named.Append(String("C:\\Users\\me\\Documents"));
  // Named with a trailing backslash, unlike the first, so both spellings are covered.
  named.Append(String("C:\\Program Files\\Common Files\\"));
  for (const char* tree : {"C:\\Users", "c:\\users\\ME", "C:\\Users\\me\\Documents\\",
                           "C:\\Program Files", "C:\\PROGRAM FILES\\Common Files", "D:\\"}) {
    SCOPED_TRACE(tree);
    EXPECT_TRUE(IsProtectedTreeOf(tree, named));
  }
  // "C:\\Users\\me\\Doc" begins the text of a named path but is a different folder, so matching
  // must stop at whole components.
  for (const char* tree : {"C:\\Users\\me\\Documents\\Acme", "C:\\Users\\me\\Doc",
                           "C:\\Program Files\\Acme", "C:\\Program Files\\Common Files\\Acme",
                           "C:\\Users\\meme"}) {
    SCOPED_TRACE(tree);
    EXPECT_FALSE(IsProtectedTreeOf(tree, named));
  }
}

}  // namespace
