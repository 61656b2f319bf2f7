// startup/installation_run_win32.cpp: the hand-over point from the install sequence to the
// installation run. The run itself (batches, file data, placement, registration, log) is not
// written yet: for now the installer ends here, once the directory is settled.
#include "startup/installation_run.h"

#include "startup/exit.h"

InstallationState Installation;

void RunInstallation() { ExitProgram(); }
