// install/associations.h: the file associations the archive registers, and the record lines the
// uninstaller needs to clean them up again.
#ifndef INSTALL_ASSOCIATIONS_H
#define INSTALL_ASSOCIATIONS_H

#include "archive/settings_records.h"
#include "core/string.h"
#include "core/vector.h"

// One "extension~!~class~!~verb" CR LF line per record that reached its class; Uninstall.DAT keeps
// them under "[Associations]". Empty at start, only appended to.
extern String AssociationRecords;

// The value name under which an overwritten default value is kept: the product name and " Backup",
// without backslashes, CRs, LFs and tabs.
String BackupValueName(const String& productName);

// Appends the record line of (extension, className, verb) to `records`.
void AppendAssociationRecord(String& records, const String& extension, const String& className,
                             const String& verb);

// Registers each record's extension, class, icon and verb (for the chosen language only); results
// go to the registry, AssociationRecords and ErrorReport, then the shell is told. Nothing for an
// empty list. Win32 only.
void RegisterAssociations(const Vector<FileAssociation>& records);

#endif
