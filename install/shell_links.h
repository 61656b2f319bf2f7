// install/shell_links.h: shell link files (.LNK) made through the shell's own link object, in the
// start menu or at any path (Win32 only; the text rules are install/shortcut_rules.h).
//
// Each returns false when the link object cannot be made or the link cannot be saved; the link
// path is handed back in every case, so the caller can name it in its report.
#ifndef INSTALL_SHELL_LINKS_H
#define INSTALL_SHELL_LINKS_H

#include "core/string.h"

// Saves a link at `linkPath` (".LNK" added unless it holds one; its directory is created) to
// `target`, with `icon` (empty: the target) at index 0; `arguments` and `workingDir` only when not
// empty. `linkPath` is updated to the file's path. False also for a path beyond 260 characters.
bool CreateShellLink(String& linkPath, const String& target, const String& arguments,
                     const String& workingDir, const String& icon);

// The link `relativePath` below the user's (or all users') programs folder. On Windows 95 and 98
// in all-users mode a second link goes below the user's programs folder unless that is the same
// path. Returns the first link's success; `second` is empty when no second link was made.
bool MakeStartMenuShortcut(const String& relativePath, const String& target,
                           const String& arguments, const String& workingDir, const String& icon,
                           bool allUsers, String& first, String& second);

#endif
