// archive/uninstaller_messages.h: the messages the uninstaller shows. It runs without the archive,
// so the installer keeps these texts for it in Uninstall.DAT, in this order, and a text of them may
// not hold a line beginning with "~" (there it starts the next message).
#ifndef ARCHIVE_UNINSTALLER_MESSAGES_H
#define ARCHIVE_UNINSTALLER_MESSAGES_H

#include <stdint.h>

const int32_t kUninstallMessageCount = 20;
inline constexpr int32_t kUninstallMessageNumbers[kUninstallMessageCount] = {
    10, 15, 20, 30, 34, 35, 39, 49, 53, 55, 56, 57, 58, 59, 67, 68, 69, 70, 71, 74};

#endif
