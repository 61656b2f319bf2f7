// startup/entry_win32.cpp: the process entry point (the stub links without the C runtime's start-up
// code); runs the static constructors, finds the command line's tail and hands over to Entry.
#include <windows.h>

#include "startup/startup.h"

// The static constructors, as the linker lists them: a -1, the constructors, a terminating null.
extern "C" void (*__CTOR_LIST__[])();

// Static objects register their destructors here. The process always ends in ExitProcess, which runs
// no destructor list: keeping one would be pointless. Seen by the link-time optimiser, which then
// drops every registration and destructor wrapper; its analysis of addressable globals stays off
// (cmake/win32.cmake), since with it GCC 12 then takes a global object written through a reference
// (UninstallerImage) for read-only and puts it in .rdata, where its first write faults.
extern "C" __attribute__((used)) int atexit(void (*)()) { return 0; }

namespace {

// Runs the static constructors in the C runtime's order, the last listed first.
void RunStaticConstructors() {
  int count = 0;
  while (__CTOR_LIST__[count + 1]) ++count;
  for (; count > 0; --count) __CTOR_LIST__[count]();
}

// The command line after the program name and the blanks that follow it, as the C runtime gives
// WinMain: the name ends at the first blank outside double quotes.
const char* CommandLineTail(const char* line) {
  bool quoted = false;
  while (static_cast<unsigned char>(*line) > ' ' || (*line && quoted)) {
    if (*line == '"') quoted = !quoted;
    ++line;
  }
  while (*line && static_cast<unsigned char>(*line) <= ' ') ++line;
  return line;
}

}  // namespace

// Windows enters here with a 4-byte aligned stack, all the stub's code asks for (cmake/win32.cmake).
extern "C" [[noreturn]] void XaruStart() {
  // The floating-point unit in the state the C runtime leaves it (extended precision), which the
  // date arithmetic was tested with.
  __asm__ volatile("fninit");
  RunStaticConstructors();
  Entry(GetModuleHandleA(nullptr), CommandLineTail(GetCommandLineA()));
}
