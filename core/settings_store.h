// core/settings_store.h: SettingsStore, the abstract hierarchical store of named values that
// RegistryKey implements.
//
// `writing` chooses the direction of ExchangeValue; the separator of paths is the backslash.
#ifndef CORE_SETTINGS_STORE_H
#define CORE_SETTINGS_STORE_H

#include "core/string.h"
#include "core/variant.h"

class SettingsStore {
 public:
  SettingsStore() : writing(false), separator('\\') {}
  virtual ~SettingsStore() {}
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads the named value into `value`, or writes `value` when `writing` is set. True on success.
  virtual bool ExchangeValue(const char* name, Variant& value) = 0;
  // Enters the child of that name; false when it cannot (always, in the base).
  virtual bool EnterChild(const char* name);
  // Walks `path`: an empty path, or one that begins with the separator, goes to the root first;
  // then each component is entered in turn. False at the first step that fails.
  virtual bool WalkPath(const char* path);
  // Goes to the root; false when the store has none (always, in the base).
  virtual bool GoToRoot();

  bool writing;
  char separator;
};

#endif
