// status_text.h: the text the progress window's status line shows for a message. A status text is
// shown as text: a doubled percent sign shows as one, and no directive ever consumes a value.
#ifndef ARCHIVE_STATUS_TEXT_H
#define ARCHIVE_STATUS_TEXT_H

#include "core/string.h"

String StatusText(const char* text);

#endif
