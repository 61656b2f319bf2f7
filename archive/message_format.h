// archive/message_format.h: message texts that take values. The archive's texts are used as printf
// formats only when their conversions are exactly the ones the installer passes; any other text is
// shown as written, so it can never read a value that was not passed.
#ifndef ARCHIVE_MESSAGE_FORMAT_H
#define ARCHIVE_MESSAGE_FORMAT_H

#include <stdint.h>

#include "core/string.h"

// True when the conversions of `format` are, in order, the letters of `letters` ("s", "scs", ...),
// each a '%', optional flags ("-+ #0"), width and precision, then its letter; "%%" is a percent
// sign anywhere. False for a null format and for every other use of '%' (a '*' width, a length
// modifier, another letter, a '%' at the end).
bool HasConversions(const char* format, const char* letters);

// MessageText(number) formatted with the values, which must match `letters` ('s' a text, 'c' a
// character passed as int, 'd' an int). A text whose conversions differ is shown as written (a
// doubled percent sign as one) without the values.
String MessageWith(int32_t number, const char* letters, ...);

#endif
