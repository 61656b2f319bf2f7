// tests/host/exit_code_test.cpp: the process exit code of each outcome, with and without the
// archive's exit-codes option.
#include "process/exit_code.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitCode, EachOutcomeHasItsCodeOnlyWithTheOption) {
  const struct {
    RunOutcome outcome;
    uint32_t code;
  } cases[] = {
      {kOutcomeClean, 0},    {kOutcomeRefused, 1}, {kOutcomeFailed, 2},
      {kOutcomeRestart, 3010}, {kOutcomeUsage, 1639},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExitCodeFor(true, c.outcome), c.code) << c.outcome;
    EXPECT_EQ(ExitCodeFor(false, c.outcome), 1u) << c.outcome;
  }
}

}  // namespace
