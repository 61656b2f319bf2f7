// startup/command_line.h: the installer's command line: switches /a /q /d /n /u /r /b1 /b2 /b3.
#ifndef STARTUP_COMMAND_LINE_H
#define STARTUP_COMMAND_LINE_H

#include <stdint.h>

#include "core/string.h"
#include "process/process_state.h"

// Atoms after this many are ignored without a message.
const int32_t kMaxCommandLineAtoms = 19;

// Parses the command-line tail (everything after the program name; null counts as empty) into the
// switch values of `state`. Atoms are separated by blanks, tabs, CRs and LFs; a double-quoted
// section (a doubled quote inside stands for one, a missing closing quote is supplied) belongs to
// the atom it touches; an atom that is one quoted section alone, with a switch character first
// inside, stands for the text inside. /q sets
// QuietMode and AutomaticMode. Returns true when every atom read was understood; false with `reason` set to
// the usage reason, "Unexpected command line parameter:\n" or "Illegal command line atom:\n"
// followed by the atom. Switches read before the bad atom stay set.
bool ParseCommandLine(const char* tail, ProcessState& state, String& reason);

// Whether any of the atoms that ParseCommandLine would read, also those after a bad one, is /a
// (`automatic`) or /q (`quiet`, which sets `automatic` too). Decides how a usage error ends.
void FindUnattendedSwitches(const char* tail, bool& automatic, bool& quiet);

#endif
