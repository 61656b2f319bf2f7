// builder/default_messages.h: the English texts the builder stores for every message number the
// installer uses, so that a project needs to give only the texts it wants to change.
#ifndef BUILDER_DEFAULT_MESSAGES_H
#define BUILDER_DEFAULT_MESSAGES_H

#include <stdint.h>

#include <string>

// Messages 0 .. kDefaultMessageCount - 1 are the ones the installer shows.
const int32_t kDefaultMessageCount = 79;

// The English text of message `number`; empty for a number the installer does not use, and for
// 63 and 64 (pages placed before the licence and read-me pages: a text would add a dialog).
std::string DefaultMessageText(int32_t number);

#endif
