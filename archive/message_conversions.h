// archive/message_conversions.h: the printf conversions each message text may hold, and the one
// check of a text against them, shared by the installer and the builder. The installer formats
// fixed values into some messages (a file name, a drive letter, a count); a text whose conversions
// differ from what its number receives would read values never passed, so it is never a format.
#ifndef ARCHIVE_MESSAGE_CONVERSIONS_H
#define ARCHIVE_MESSAGE_CONVERSIONS_H

#include <stdint.h>

#include "core/string.h"

// The conversion letters message `number` receives, in order: "s" for 10, 12, 18, 22, 23, 38, 40,
// 56, 59, 61 and 73; "d" for 13; "c" for 16; "scs" for 19; "dc" for 26; "" for every other number.
const char* MessageConversions(int32_t number);

// The conversions of a text, in order, up to the first that cannot be used.
struct ConversionList {
  String letters;        // the letter of each complete conversion, in order
  int32_t faultAt = -1;  // offset of the first '%' that begins no usable conversion; -1 when none
  char faultLetter = 0;  // what stands where its letter belongs: '*' or a length modifier; 0 when
                         // the text ends first
};

// Reads the conversions of `text`: "%%" is a percent sign; a conversion is a '%', optional flags
// ("-+ #0"), width and precision, then its letter. A '*' width, a length modifier or the end of
// the text in place of the letter is a fault, where the reading stops. Null reads as empty.
ConversionList ReadConversions(const char* text);

// True when `format` holds no fault and its conversions are, in order, exactly the letters of
// `letters` ("s", "scs", ...). False for a null format.
bool HasConversions(const char* format, const char* letters);

#endif
