// archive/settings_peek.h: the installer's own option word, read without a window or a message, for
// deciding how a bad command line ends before the settings are loaded.
#ifndef ARCHIVE_SETTINGS_PEEK_H
#define ARCHIVE_SETTINGS_PEEK_H

#include "archive/product_flags.h"

// Reads ProductFlags from the own archive's settings block, touching no process state. False,
// showing nothing, when the program carries no archive or it is damaged. Win32 only.
bool PeekOwnProductFlags(ProductFlags& flags);

#endif
