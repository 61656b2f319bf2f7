// core/batch_pauses.h: removing PAUSE commands from batch text, so a batch run without questions
// never stops for a key.
#ifndef CORE_BATCH_PAUSES_H
#define CORE_BATCH_PAUSES_H

#include "core/string.h"

// Drops every line that, trimmed and without one leading '@', is "PAUSE" in any case; keeps every
// other line as read, each followed by "\r\n".
void StripPauses(String& text);

#endif
