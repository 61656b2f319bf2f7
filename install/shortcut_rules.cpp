// install/shortcut_rules.cpp: the text rules of the shortcut step.
#include "install/shortcut_rules.h"

#include "core/text_search.h"

// Edits link paths and shortcut records in place and compares start-menu paths purely as text.
void AddLinkExtension(String& path) {
  if (Find(path, ".LNK", 0, kFindIgnoreCase) < 0) path.Append(".LNK");
}

bool ApplyTildeForm(ShortcutRecord& record) {
  if (!record.Arguments.StartsWith("~\"")) return false;
  // Dropping the tilde puts the quote in front for PopQuoted: ~"C:\a.exe" /x becomes Target
  // C:\a.exe, Arguments /x.
  record.Arguments.DropFirst(1);
  record.Target = record.Arguments.PopQuoted('"', 0);
  record.Target.Unquote();
  record.Arguments.TrimLeft();
  return true;
}

bool WantsSecondStartMenuLink(bool win95Or98, bool allUsers, const String& first,
                              const String& second) {
  if (!win95Or98 || !allUsers) return false;
  return first.Compare(second, false, String::kAll) != 0;
}
