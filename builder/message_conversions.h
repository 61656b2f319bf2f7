// builder/message_conversions.h: the builder's check of a message text against the values its
// number receives (the rule and the table: archive/message_conversions.h), and the text it stores.
// The installer formats only the messages that receive values; it shows every other one as stored.
#ifndef BUILDER_MESSAGE_CONVERSIONS_H
#define BUILDER_MESSAGE_CONVERSIONS_H

#include <stdint.h>

#include <string>

// Empty when `text` holds exactly the conversions message `number` receives, or when the number
// receives no value (any percent sign is then text); otherwise what is wrong, naming the message,
// e.g. "message 12 receives one %s, but its text has none".
std::string MessageConversionFault(int32_t number, const std::string& text);

// The text stored for message `number`: as written when the number receives values (a percent
// sign meant as text is "%%" there); otherwise with each "%%" written as one percent sign, which
// the installer shows as stored.
std::string StoredMessageText(int32_t number, const std::string& text);

#endif
