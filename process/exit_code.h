// process/exit_code.h: the process exit code: always 1, or, with the archive's exit-codes option
// (kFlagExitCodes), a code that tells a deployment tool how the run ended.
#ifndef PROCESS_EXIT_CODE_H
#define PROCESS_EXIT_CODE_H

#include <stdint.h>

// How the run ended, as far as it got. A run starts as kOutcomeRefused: every early way out (a
// question answered no, a cancel, a rule that refuses the installation) ends it like that.
enum RunOutcome : int32_t {
  kOutcomeRefused,   // refused or cancelled: 1
  kOutcomeClean,     // installed or uninstalled without a problem: 0
  kOutcomeFailed,    // problems reported in the log, or a fatal error: 2
  kOutcomeRestart,   // installed; a file waits for the next restart: 3010
  kOutcomeUsage      // a bad command line: 1639
};

const uint32_t kExitCodeAlways = 1;
const uint32_t kExitCodeClean = 0;
const uint32_t kExitCodeRefused = 1;
const uint32_t kExitCodeFailed = 2;
const uint32_t kExitCodeRestart = 3010;  // as Windows' "reboot required"
const uint32_t kExitCodeUsage = 1639;    // as Windows' "invalid command line"

// The code the process ends with: kExitCodeAlways without `exitCodes`, else the outcome's code.
uint32_t ExitCodeFor(bool exitCodes, RunOutcome outcome);

#endif
