// core/memory.cpp: the out-of-memory switch, the report text and the handler that shows it.
#include "core/memory.h"

#include <stdarg.h>

#include "core/fatal.h"
#include "core/format_buffer.h"

namespace {

// Zero-initialised meaning "report", so the handler is active before any code of the program runs
// and the stub carries no initialised data section for it.
bool outOfMemoryQuiet = false;

int32_t AppendFormatted(char* text, int32_t used, const char* format, ...) {
  va_list args;
  va_start(args, format);
  used += FormatToBuffer(text + used, kOutOfMemoryTextSize - used, format, args);
  va_end(args);
  return used;
}

}  // namespace

bool SetOutOfMemoryReport(bool on) {
  bool previous = !outOfMemoryQuiet;
  outOfMemoryQuiet = !on;
  return previous;
}

void* AllocationFailed(size_t size) {
  if (!outOfMemoryQuiet) ReportOutOfMemory(static_cast<uint32_t>(size));
  return nullptr;
}

int32_t FormatOutOfMemoryText(char* text, uint32_t size, const uint32_t* words) {
  int32_t used = AppendFormatted(text, 0,
                                 "Out Of Memory.  Make sure the hard drive is not full.\r\n"
                                 "Requested size = %u (0x%08X)\r\n\r\nStack contents:",
                                 static_cast<unsigned>(size), static_cast<unsigned>(size));
  for (int32_t i = 0; i < kStackWordCount; ++i) {
    used = AppendFormatted(text, used, "%c%08X", i % 8 == 0 ? '\r' : ' ',
                           static_cast<unsigned>(words[i]));
  }
  return used;
}

// Reads upwards from the marker words into the callers' frames; deliberately past the probe
// array, so the address sanitizer must not watch it.
__attribute__((noinline, no_sanitize_address)) void ReadStackWords(uint32_t* words) {
  volatile uint32_t probe[2] = {kStackMarkerFirst, kStackMarkerSecond};
  uintptr_t address = reinterpret_cast<uintptr_t>(probe);
  for (int32_t i = 0; i < kStackWordCount; ++i) {
    words[i] = *reinterpret_cast<const volatile uint32_t*>(address + 4 * static_cast<uintptr_t>(i));
  }
}

// The buffers are static so that the words read above the markers are the callers' frames rather
// than this function's own arrays; the process ends here, so they are used once.
void ReportOutOfMemory(uint32_t size) {
  static uint32_t words[kStackWordCount];
  static char text[kOutOfMemoryTextSize];
  ReadStackWords(words);
  FormatOutOfMemoryText(text, size, words);
  FatalError(text);
}
