// archive/messages.cpp: the message table. No archive is read yet, so every text is empty.
#include "archive/messages.h"

String MessageText(int32_t) { return String(); }
