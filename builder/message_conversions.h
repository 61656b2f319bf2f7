// builder/message_conversions.h: the printf conversions each message text may hold. The installer
// formats fixed values into some messages (a file name, a drive letter, a count), so a text whose
// conversions differ from what its number receives would show garbage or crash the installer.
#ifndef BUILDER_MESSAGE_CONVERSIONS_H
#define BUILDER_MESSAGE_CONVERSIONS_H

#include <stdint.h>

#include <string>

// The conversion letters message `number` receives, in order: "s" for 10, 12, 18, 22, 23, 38, 40,
// 56, 59, 61 and 73; "d" for 13; "c" for 16; "scs" for 19; "dc" for 26; "" for every other number.
std::string ExpectedConversions(int32_t number);

// The conversion letters of `text` in order ("%%" is a percent sign, no conversion). Returns false
// with `fault` describing it when a conversion is incomplete or uses a length modifier or '*'
// (each would read a value the installer does not pass).
bool ConversionsOf(const std::string& text, std::string& letters, std::string& fault);

// Empty when `text` holds exactly the conversions message `number` receives; otherwise what is
// wrong, naming the message, e.g. "message 12 receives one %s, but its text has none".
std::string MessageConversionFault(int32_t number, const std::string& text);

#endif
