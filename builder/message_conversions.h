// builder/message_conversions.h: the builder's wording of a message text whose conversions differ
// from what its number receives (the rule and the table: archive/message_conversions.h).
#ifndef BUILDER_MESSAGE_CONVERSIONS_H
#define BUILDER_MESSAGE_CONVERSIONS_H

#include <stdint.h>

#include <string>

// Empty when `text` holds exactly the conversions message `number` receives; otherwise what is
// wrong, naming the message, e.g. "message 12 receives one %s, but its text has none".
std::string MessageConversionFault(int32_t number, const std::string& text);

#endif
