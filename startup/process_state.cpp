// startup/process_state.cpp: the one instance of the installer's process-wide values.
#include "startup/process_state.h"

ProcessState Process;
