// uninstall/association_removal.h: undoing one file association of the installation below
// HKEY_CLASSES_ROOT, with every default value it replaced given back. Win32 only.
#ifndef UNINSTALL_ASSOCIATION_REMOVAL_H
#define UNINSTALL_ASSOCIATION_REMOVAL_H

#include "core/string.h"
#include "install/uninstall_data.h"

// Restores the default values kept under `backupName` in the extension, class, DefaultIcon,
// shell and command keys, deletes the verb the installation added and the keys left without
// content. A DefaultIcon key without a backup is the installation's own: it is deleted, so that
// the class and extension keys it alone kept can go too; one with a backup stays with the old
// value. A key whose default value was restored is never deleted. Nothing is reported.
void RemoveAssociation(const AssociationRecord& record, const String& backupName);

#endif
