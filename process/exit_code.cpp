// process/exit_code.cpp: the outcome's exit code.
#include "process/exit_code.h"

// Turns a run's outcome into the process exit code; without the option the outcome is ignored, and
// an unlisted value counts as refused.
uint32_t ExitCodeFor(bool exitCodes, RunOutcome outcome) {
  if (!exitCodes) return kExitCodeAlways;
  switch (outcome) {
    case kOutcomeClean:
      return kExitCodeClean;
    case kOutcomeFailed:
      return kExitCodeFailed;
    case kOutcomeRestart:
      return kExitCodeRestart;
    case kOutcomeUsage:
      return kExitCodeUsage;
    case kOutcomeRefused:
      break;
  }
  return kExitCodeRefused;
}
