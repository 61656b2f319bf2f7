// install/associations.cpp: the file associations the archive registers.
#include "install/associations.h"

// No associations yet: the registry work writes them.
void RegisterAssociations(const Vector<FileAssociation>&) {}
