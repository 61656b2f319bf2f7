// uninstall/shared_release.h: giving back this product's references to its shared files, and
// removing the files nobody else counts on. Win32 only.
#ifndef UNINSTALL_SHARED_RELEASE_H
#define UNINSTALL_SHARED_RELEASE_H

#include "core/registry_key.h"
#include "core/string.h"

// For each entry of the "SharedFiles" text with a count in `counts` (the open SharedDLLs key):
// one reference less; at the last one the value goes and, unless the entry carries the keep mark,
// the COM server is unregistered, the type library unregistered and the file deleted (after a
// question when `ask`). Entries without a count are left alone. Nothing is reported. The text is
// used up.
void ReleaseSharedFiles(RegistryKey& counts, String& sharedFiles, bool ask);

#endif
