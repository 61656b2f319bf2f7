// archive/status_text.h: a message shown as text, as the progress window's status line and every
// message that is not formatted show it: a doubled percent sign shows as one, and no directive ever
// consumes a value.
#ifndef ARCHIVE_STATUS_TEXT_H
#define ARCHIVE_STATUS_TEXT_H

#include "core/string.h"

String StatusText(const char* text);

#endif
