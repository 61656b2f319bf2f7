// process/fatal.cpp: the fatal texts and the fatal exits that only format and pass on to FatalError.
#include "core/fatal.h"

#include <stdarg.h>

// Holds the fixed fatal texts and two functions that fill in a format and pass the result to
// FatalError. InternalError is a thin layer over FatalFormat.
const char kUsageFormat[] =
    "%s\r\n"
    "\r\n"
    "Usage:\r\n"
    "%s [/a] [/b1:\"commands\"] [/b2:\"commands\"] [/b3:\"commands\"] "
    "[/d:\"dir\"] [/n:\"name\"] [/u:\"name\"] [/r:\"program\"]\r\n"
    "\r\n"
    "/a                  \tAutomatic mode.\r\n"
    "/d:\"dir\"        \tOverride installation directory.\r\n"
    "/b1:\"commands\"\tAdd commands to the end of the Pre-Installation Batch.\r\n"
    "/b2:\"commands\"\tAdd commands to the end of the Post-Installation Batch.\r\n"
    "/b3:\"commands\"\tAdd commands to the end of the Installation-Exit Batch.\r\n"
    "/n:\"name\"\tOverride product name.\r\n"
    "/u:\"name\"\tUninstall product by name.\r\n"
    "/r:\"program\"\tRun the specified program after a successful installation.";

const char kCorruptArchiveText[] =
    "This installation program is corrupt.  This is usually caused by a faulty download, but it can "
    "also be caused by a virus on your computer.  The installation cannot proceed.\r\n\r\n"
    "Delete the corrupted installer (to prevent caching), then re-download it.  If the problem "
    "persists, check your system for viruses.\r\n\r\nError code: %d";

const char kInternalErrorFormat[] = "Internal Fatal Error\r\nModule: %s\r\nLine: %d";

// The arguments must match the format's conversions in type and order. Text from elsewhere belongs
// in an argument for "%s", not in the format, where a percent sign would be read as a conversion.
void FatalFormat(const char* format, ...) {
  String text;
  va_list args;
  va_start(args, format);
  text.FormatList(format, args);
  va_end(args);
  FatalError(text.Text());
}

void InternalError(const char* module, int32_t line) {
  // A null module becomes an empty string, since "%s" must not receive a null pointer. The cast
  // gives "%d" exactly the int it expects.
  FatalFormat(kInternalErrorFormat, module ? module : "", static_cast<int>(line));
}
