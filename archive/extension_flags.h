// archive/extension_flags.h: ProductFlags bits of this system's own that the format leaves unused.
//
// An installer from another builder never sets them, so it behaves exactly as before; our builder
// sets them only when the project asks. Shared by the stub and the builder.
#ifndef ARCHIVE_EXTENSION_FLAGS_H
#define ARCHIVE_EXTENSION_FLAGS_H

#include <stdint.h>

enum ExtensionFlagBit : int32_t {
  // The process exit code tells how the run ended (process/exit_code.h) instead of always 1.
  kFlagExitCodes = 56
};

#endif
