// process/process_state.cpp: the one instance of the installer's process-wide values, and the
// system directories it holds for the file layer.
#include "process/process_state.h"

#include "core/system_directories.h"

ProcessState Process;

const String& SystemWindowsDir() { return Process.WindowsDir; }

const String& SystemTempDir() { return Process.TempDir; }
