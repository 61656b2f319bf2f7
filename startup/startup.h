// startup/startup.h: the installer's entry routine.
#ifndef STARTUP_STARTUP_H
#define STARTUP_STARTUP_H

struct HINSTANCE__;

// Sets the process-wide defaults, initialises OLE, parses `commandLineTail` (the command line after
// the program name) and runs the uninstaller (/u) or the installation. Never returns: the process
// ends in ExitProgram, or in a fatal exit for a bad command line.
[[noreturn]] void Entry(HINSTANCE__* instance, const char* commandLineTail);

#endif
