// core/environment.h: expanding %name% environment variables through the system.
#ifndef CORE_ENVIRONMENT_H
#define CORE_ENVIRONMENT_H

#include <stdint.h>

#include "core/string.h"

// Replaces `text` by its expansion, made in a buffer of `bufferSize` characters. False, `text`
// unchanged, when the system fails or the expansion does not fit.
bool ExpandEnvironmentText(String& text, int32_t bufferSize);

#endif
