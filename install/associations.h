// install/associations.h: the file associations the archive registers.
#ifndef INSTALL_ASSOCIATIONS_H
#define INSTALL_ASSOCIATIONS_H

#include "archive/settings_records.h"
#include "core/vector.h"

// Registers each record's extension, class and verb; results go to the registry, the association
// records kept for the uninstaller and ErrorReport. Nothing for an empty list.
void RegisterAssociations(const Vector<FileAssociation>& records);

#endif
