// process/process_state.cpp: the one instance of the installer's process-wide values.
#include "process/process_state.h"

ProcessState Process;
