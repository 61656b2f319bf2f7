// tests/host/fatal_test.cpp: the texts of the fatal exits and the builder's hook.
#include <gtest/gtest.h>
#include <stdio.h>

#include "core/fatal.h"

namespace {

// Checks the text and exit code of each way to end the program on an error, and the hook that sees
// the text first. EXPECT_EXIT runs each call in a child process, because none of them returns, and
// matches its standard error against a regular expression.
TEST(FatalDeath, EachExitShowsItsTextAndEndsWithCodeOne) {
  EXPECT_EXIT(FatalError("disk gone"), testing::ExitedWithCode(1), "^FATAL ERROR: disk gone\n$");
  // A null text still prints the prefix and the line end.
  EXPECT_EXIT(FatalError(nullptr), testing::ExitedWithCode(1), "^FATAL ERROR: \n$");
  EXPECT_EXIT(FatalFormat("%s %d", "code", 42), testing::ExitedWithCode(1), "FATAL ERROR: code 42");
  EXPECT_EXIT(InternalError("core/vector.h", 77), testing::ExitedWithCode(1),
              "FATAL ERROR: Internal Fatal Error\r\nModule: core/vector.h\r\nLine: 77\n");
  EXPECT_EXIT(CorruptArchive(9), testing::ExitedWithCode(1),
              "FATAL ERROR: This installation program is corrupt.  .*"
              "check your system for viruses.\r\n\r\nError code: 9\n");
}

TEST(FatalDeath, UsageNamesTheReasonAndTheInstaller) {
  EXPECT_EXIT(UsageError("Product name required"), testing::ExitedWithCode(1),
              "FATAL ERROR: Product name required\r\n\r\nUsage:\r\nxaru.exe \\[/a\\] "
              "\\[/b1:\"commands\"\\].*\r\n/a                  \tAutomatic mode.\r\n"
              "/d:\"dir\"        \tOverride installation directory.\r\n");
}

void WordOwnError(const char* text) { fprintf(stderr, "xarbuild: %s\n", text); }

TEST(FatalDeath, HookSeesTheTextBeforeTheExit) {
  // The hook is set inside the statement, so it exists only in the child process and cannot leak
  // into other tests. Its line must come before the regular one.
  EXPECT_EXIT(
      {
        SetFatalHook(WordOwnError);
        FatalFormat("cannot open %s", "project.toml");
      },
      testing::ExitedWithCode(1), "^xarbuild: cannot open project.toml\nFATAL ERROR: ");
}

}  // namespace
