// archive/message_format.h: message texts that take values. The archive's texts are used as printf
// formats only when their conversions are exactly the ones the installer passes
// (archive/message_conversions.h); any other text is shown as written, so it can never read a
// value that was not passed.
#ifndef ARCHIVE_MESSAGE_FORMAT_H
#define ARCHIVE_MESSAGE_FORMAT_H

#include <stdarg.h>
#include <stdint.h>

#include "core/string.h"

// `format` filled with the values, which must match `letters` ('s' a text, 'c' a character passed
// as int, 'd' an int), when HasConversions(format, letters); otherwise `format` shown as written
// (a doubled percent sign as one) without the values. A null format gives an empty text.
String FormatChecked(const char* format, const char* letters, ...);
String FormatCheckedList(const char* format, const char* letters, va_list args);

// FormatChecked of MessageFormatText(number), so that a percent sign in the product name or the
// Windows directory shows as written and never takes a value.
String MessageWith(int32_t number, const char* letters, ...);

#endif
