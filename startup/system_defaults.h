// startup/system_defaults.h: the system directories and the command interpreter, read once.
#ifndef STARTUP_SYSTEM_DEFAULTS_H
#define STARTUP_SYSTEM_DEFAULTS_H

// Fills WindowsDir, ComSpec and TempDir of the process state; later calls do nothing. ComSpec falls
// back to "command.com" in the Windows directory and is quoted when it holds a blank; TempDir falls
// back to "c:\temp", which is then created.
void InitSystemDefaults();

#endif
