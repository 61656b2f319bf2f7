// install/associations_win32.cpp: RegisterAssociations on HKEY_CLASSES_ROOT. Every overwritten
// default value is kept under the backup value name for the uninstaller.
#include "install/associations.h"

#include <windows.h>

#include "archive/messages.h"
#include "core/registry_key.h"
#include "core/shell_notify.h"
#include "install/install_log.h"
#include "install/path_variables.h"
#include "process/process_state.h"

namespace {

const char kKeyInaccessible[] = "Association failed/key inaccessible:  \"%s\".\r\n\r\n";
const char kNoLabel[] = "Association failed/no label:  \"%s\".\r\n\r\n";
const char kNotAssociated[] = "Failed to associate file type:  \"%s\".\r\n\r\n";

// Keeps a previous default value that differs (ignoring case) under `backupName`, then writes
// `value` as the default value. Returns whether that last write succeeded.
bool BackUpAndSetDefault(RegistryKey& key, const String& backupName, const String& value) {
  String previous = key.ReadString("", "");
  if (!previous.IsBlank() && previous.Compare(value.Text(), false, String::kAll) != 0) {
    key.WriteTextValue(backupName.Text(), previous, 0);
  }
  return key.WriteTextValue("", value, 0);
}

bool AppliesToLanguage(const FileAssociation& record) {
  if (record.language.IsEmpty()) return true;
  int32_t current = Messages.CurrentLanguage;
  if (current < 0 || current >= Messages.LanguageNames.Count()) return false;
  return record.language.Equals(Messages.LanguageNames[current]);
}

// What the record becomes on the way: the dotted extension, the class in force, the expanded
// command. These are the values written to the registry and to the record lines.
struct ResolvedNames {
  String extension;
  String className;
  String command;
};

// The class's icon and verb; true when the command was written.
bool WriteClass(RegistryKey& key, const FileAssociation& record, ResolvedNames& names,
                bool useExisting, const String& backupName) {
  if (!useExisting && !record.description.IsBlank()) {
    BackUpAndSetDefault(key, backupName, record.description);
  }
  if (!record.icon.IsBlank() && key.OpenChild("DefaultIcon", 0) != RegistryKey::kOpenFailed) {
    String icon(record.icon);
    ExpandPathVariables(icon);
    BackUpAndSetDefault(key, backupName, icon);
    key.Close();
  }
  if (key.OpenChild("shell", 0) == RegistryKey::kOpenFailed) return false;
  if (record.flags & kDefaultVerb) BackUpAndSetDefault(key, backupName, record.verb);
  bool done = false;
  if (key.OpenChild(record.verb.Text(), 0) != RegistryKey::kOpenFailed) {
    key.WriteTextValue("", record.verbText, 0);
    if (key.OpenChild("command", 0) != RegistryKey::kOpenFailed) {
      names.command = record.command;
      ExpandPathVariables(names.command);
      done = BackUpAndSetDefault(key, backupName, names.command);
      key.Close();
    }
    key.Close();
  }
  key.Close();
  return done;
}

void RegisterAssociation(const FileAssociation& record, const String& backupName) {
  if (record.extension.IsEmpty() || !AppliesToLanguage(record)) return;
  ResolvedNames names;
  names.extension = record.extension;
  names.className = record.className;
  bool useExisting = names.className.IsEmpty() || names.className.FirstIs('!');
  names.extension.EnsureFirst('.');
  const char* extension = names.extension.Text();
  RegistryKey key;
  uint32_t openFlags = names.className.IsEmpty() ? RegistryKey::kOpenOnly : 0;
  if (key.Open(HKEY_CLASSES_ROOT, extension, openFlags) != RegistryKey::kOpenFailed) {
    if (useExisting) {
      String existing = key.ReadString("", "");
      if (!existing.IsEmpty()) {
        names.className = existing;
      } else if (names.className.FirstIs('!')) {
        names.className.DropFirst(1);
        useExisting = false;
      } else {
        ErrorReport.AppendFormat(kNoLabel, extension);
        return;
      }
    }
    if (!useExisting) BackUpAndSetDefault(key, backupName, names.className);
    key.Close();
  } else if (useExisting) {
    ErrorReport.AppendFormat(kKeyInaccessible, extension);
    return;
  }
  bool done = false;
  if (key.Open(HKEY_CLASSES_ROOT, names.className.Text(), 0) != RegistryKey::kOpenFailed) {
    done = WriteClass(key, record, names, useExisting, backupName);
    key.Close();
  }
  AppendAssociationRecord(AssociationRecords, names.extension, names.className, record.verb);
  if (!done) ErrorReport.AppendFormat(kNotAssociated, extension);
}

}  // namespace

void RegisterAssociations(const Vector<FileAssociation>& records) {
  if (records.Count() == 0) return;
  String backupName = BackupValueName(Process.ProductName);
  for (int32_t i = 0; i < records.Count(); ++i) RegisterAssociation(records[i], backupName);
  NotifyAssociationsChanged();
}
