// core/settings_store.cpp: the path walk shared by every SettingsStore.
#include "core/settings_store.h"

// Walks a path through the virtual GoToRoot and EnterChild, whose base versions refuse, so a store
// must override them to be walked.
bool SettingsStore::EnterChild(const char*) { return false; }

bool SettingsStore::GoToRoot() { return false; }

bool SettingsStore::WalkPath(const char* path) {
  String rest(path);
  if (rest.IsEmpty()) return GoToRoot();
  if (rest.FirstIs(separator) && !GoToRoot()) return false;
  while (!rest.IsEmpty()) {
    String component = rest.TakeToken(separator);
    // Leading, doubled and trailing separators give empty components, which are skipped.
    if (component.IsEmpty()) continue;
    if (!EnterChild(component.Text())) return false;
  }
  return true;
}
