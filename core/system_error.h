// core/system_error.h: the system's own texts for its error codes.
#ifndef CORE_SYSTEM_ERROR_H
#define CORE_SYSTEM_ERROR_H

#include <stdint.h>

#include "core/string.h"

// The system's message for `code` in the user's default language; empty for 0 and when the system
// has no text for it.
String SystemErrorText(uint32_t code);
// SystemErrorText of the calling thread's last error.
String LastErrorText();

#endif
