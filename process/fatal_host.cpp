// process/fatal_host.cpp: the fatal exits of host builds: "FATAL ERROR: <text>" on stderr, exit code 1.
#include "core/fatal.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

void (*fatalHook)(const char* text) = nullptr;

}  // namespace

void SetFatalHook(void (*hook)(const char* text)) { fatalHook = hook; }

// The hook may end the process itself; when it returns, the text is written and the process ends.
void FatalError(const char* text) {
  if (!text) text = "";
  if (fatalHook) fatalHook(text);
  fprintf(stderr, "FATAL ERROR: %s\n", text);
  fflush(stderr);
  exit(1);
}

// The host has no installer file of its own; the usage names the installer by its usual name.
void UsageError(const char* text) { FatalFormat(kUsageFormat, text ? text : "", "xaru.exe"); }

// The host carries no message table: the built-in text is always used.
void CorruptArchive(int32_t code) { FatalFormat(kCorruptArchiveText, static_cast<int>(code)); }

void CorruptArchiveIn(int32_t code, const char* file) {
  String text;
  text.Format(kCorruptArchiveText, static_cast<int>(code));
  text.AppendFormat("\r\n%s", file ? file : "");
  FatalError(text.Text());
}
