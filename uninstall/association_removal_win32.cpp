// uninstall/association_removal_win32.cpp: RemoveAssociation on HKEY_CLASSES_ROOT.
#include "uninstall/association_removal.h"

#include <windows.h>

#include "core/registry_key.h"

namespace {

// Undoes an association from the extension key to the class key and down to the verb's command.
// One RegistryKey is moved along: OpenChild steps into a child and Close steps back to its parent,
// so each opened child needs its Close before the parent can be used. Children are handled first,
// because what remains below a key decides whether it can go.
const uint32_t kOpenOnly = RegistryKey::kOpenOnly;

// Writes the backup kept in the current key back as its default value and deletes the backup;
// whether that happened.
bool RestoreDefaultValue(RegistryKey& key, const String& backupName) {
  String backup = key.ReadString(backupName.Text(), "");
  // A blank backup counts as none, and the caller then treats the value as not restored.
  if (backup.IsBlank()) return false;
  // The backup is deleted only after the write succeeded, so a failed write does not lose the old
  // value.
  if (!key.WriteTextValue("", backup, 0)) return false;
  key.DeleteValue(backupName.Text());
  return true;
}

// The icon key: its old value back when one was kept, else the installation made it: deleted.
void RemoveDefaultIcon(RegistryKey& key, const String& backupName) {
  if (key.OpenChild("DefaultIcon", kOpenOnly) == RegistryKey::kOpenFailed) return;
  bool restored = RestoreDefaultValue(key, backupName);
  // Asked while DefaultIcon is still the current key; after Close the question would be about the
  // class key.
  bool hasSubkeys = key.HasSubkeys();
  key.Close();
  if (!restored && !hasSubkeys) key.DeleteKey("DefaultIcon", 0);
}

void RemoveVerb(RegistryKey& key, const AssociationRecord& record, const String& backupName) {
  if (key.OpenChild("shell", kOpenOnly) == RegistryKey::kOpenFailed) return;
  RestoreDefaultValue(key, backupName);
  if (key.OpenChild(record.verb.Text(), 0) != RegistryKey::kOpenFailed) {
    bool removeVerb = true;
    if (key.OpenChild("command", kOpenOnly) != RegistryKey::kOpenFailed) {
      // A restored command belonged to an earlier owner of the verb, so the verb key stays.
      if (RestoreDefaultValue(key, backupName)) removeVerb = false;
      key.Close();
    }
    key.Close();
    if (removeVerb) key.DeleteKey(record.verb.Text(), 0);
  }
  bool empty = !key.HasSubkeys();
  key.Close();
  if (empty) key.DeleteKey("shell", 0);
}

}  // namespace

void RemoveAssociation(const AssociationRecord& record, const String& backupName) {
  RegistryKey key;
  bool keepExtension = false;
  if (key.Open(HKEY_CLASSES_ROOT, record.extension.Text(), kOpenOnly) != RegistryKey::kOpenFailed) {
    keepExtension = RestoreDefaultValue(key, backupName);
    key.Close();
  }
  if (key.Open(HKEY_CLASSES_ROOT, record.className.Text(), kOpenOnly) == RegistryKey::kOpenFailed) {
    return;
  }
  bool keepClass = RestoreDefaultValue(key, backupName);
  RemoveDefaultIcon(key, backupName);
  RemoveVerb(key, record, backupName);
  bool empty = !key.HasSubkeys();
  key.Close();
  // Something left below the class, such as another verb, keeps the extension key as well, since
  // the class is still in use.
  if (!empty || keepClass) return;
  key.DeleteKeyPath(HKEY_CLASSES_ROOT, record.className.Text(), 0);
  if (!keepExtension) key.DeleteKeyPath(HKEY_CLASSES_ROOT, record.extension.Text(), 0);
}
