// core/process.h: starting a child process and, when asked, waiting for its exit code.
#ifndef CORE_PROCESS_H
#define CORE_PROCESS_H

#include <stdint.h>

#include "core/string.h"

// Flags of RunProcess.
const uint32_t kRunWait = 0x1;             // wait for the child and return its exit code
const uint32_t kRunNewConsole = 0x2;
const uint32_t kRunIdlePriority = 0x4;     // ignored with kRunHighPriority
const uint32_t kRunHighPriority = 0x8;
const uint32_t kRunHidden = 0x10;
const uint32_t kRunMaximized = 0x20;       // before kRunMinimized and kRunHidden
const uint32_t kRunMinimized = 0x40;       // before kRunHidden
const uint32_t kRunReportFailure = 0x80;   // a creation failure shows "Unable to create process:"
const uint32_t kRunPumpMessages = 0x100;   // keep the windows alive while waiting
const uint32_t kRunInheritHandles = 0x200;

// Results of RunProcess other than the child's exit code.
const uint32_t kRunNotStarted = 0x80000000;  // empty command line, or creation failed
const uint32_t kRunNoExitCode = 0x80000001;  // started; not awaited, or its exit code unknown

// Starts `commandLine` as it stands in `directory` (empty: the caller's current directory). Returns
// the child's exit code with kRunWait, else kRunNoExitCode; kRunNotStarted when it could not start
// (the system's last error says why). Only kRunReportFailure shows a message.
uint32_t RunProcess(const String& commandLine, uint32_t flags, const String& directory);

#endif
