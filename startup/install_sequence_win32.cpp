// startup/install_sequence.cpp: the installation. The archive is not read yet, so every start
// without /u ends with the box that says no archive is present.
#include "startup/install_sequence.h"

#include "archive/payload.h"
#include "startup/fatal.h"

void RunInstallSequence() { FatalError(kNoArchiveText); }
