// startup/entry_win32.cpp: the process entry point (the stub links without the C runtime's start-up
// code); runs the static constructors, finds the command line's tail and hands over to Entry.
#include <windows.h>

#include "startup/startup.h"

// The C runtime's static-constructor walker (the linker's __CTOR_LIST__); it registers the matching
// destructors with atexit.
extern "C" void __do_global_ctors();

// The process always ends in ExitProcess, which runs no destructor list: registering one is pointless.
extern "C" int atexit(void (*)()) { return 0; }

namespace {

// The command line after the program name and the blanks that follow it, as the C runtime gives
// WinMain: the name ends at its closing quote when it begins with one, otherwise at the first blank.
const char* CommandLineTail(const char* line) {
  if (*line == '"') {
    ++line;
    while (*line && *line != '"') ++line;
    if (*line == '"') ++line;
  } else {
    while (static_cast<unsigned char>(*line) > ' ') ++line;
  }
  while (*line && static_cast<unsigned char>(*line) <= ' ') ++line;
  return line;
}

}  // namespace

// Windows enters here with a 4-byte aligned stack; the attribute realigns it for the code below.
extern "C" [[noreturn]] __attribute__((force_align_arg_pointer)) void XaruStart() {
  // The floating-point unit in the state the C runtime leaves it (extended precision), which the
  // date arithmetic was tested with.
  __asm__ volatile("fninit");
  __do_global_ctors();
  Entry(GetModuleHandleA(nullptr), CommandLineTail(GetCommandLineA()));
}
