// archive/messages.h: the message table: the user-visible texts of the chosen language.
#ifndef ARCHIVE_MESSAGES_H
#define ARCHIVE_MESSAGES_H

#include <stdint.h>

#include "core/string.h"

// Text number `number` of the chosen language; empty when the table holds none (also before the
// archive's settings are read).
String MessageText(int32_t number);

#endif
