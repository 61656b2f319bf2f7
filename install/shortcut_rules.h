// install/shortcut_rules.h: the text rules of the shortcut step: the link file's extension, the
// tilde form of a record's arguments, and when a start-menu shortcut gets a second link.
//
// Plain text decisions, tested on the host; the links themselves are install/shell_links.h.
#ifndef INSTALL_SHORTCUT_RULES_H
#define INSTALL_SHORTCUT_RULES_H

#include "archive/settings_records.h"
#include "core/string.h"

// Appends ".LNK" unless `path` already holds ".LNK" anywhere (ignoring case).
void AddLinkExtension(String& path);

// Arguments beginning with '~' and a double quote name the target themselves: the tilde goes, the
// quoted item becomes Target (unquoted) and the rest, trimmed on the left, the arguments. Returns
// whether the record had that form; any other record is left as it is.
bool ApplyTildeForm(ShortcutRecord& record);

// Whether the all-users start-menu link `first` also gets the per-user link `second`: only on
// Windows 95 and 98, in all-users mode, and when the two paths differ (ignoring case).
bool WantsSecondStartMenuLink(bool win95Or98, bool allUsers, const String& first,
                              const String& second);

#endif
