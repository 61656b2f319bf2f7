// install/install_sequence.h: the installation, from the archive in the program's own file to the end.
#ifndef INSTALL_INSTALL_SEQUENCE_H
#define INSTALL_INSTALL_SEQUENCE_H

// Runs the installation and ends the process; never returns.
[[noreturn]] void RunInstallSequence();

#endif
