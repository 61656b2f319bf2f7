// uninstall/shared_release_win32.cpp: ReleaseSharedFiles.
#include "uninstall/shared_release.h"

#include <windows.h>

#include "archive/message_format.h"
#include "archive/messages.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "install/com_server.h"
#include "install/type_library.h"
#include "process/exit.h"
#include "uninstall/uninstall_rules.h"

namespace {

// Walks the product's list of shared files, lowers each entry's count in the open counts key, and
// removes a file once this product held the last reference. PopSharedEntry cuts the text into
// entries and ReleaseReference tells whether the count ran out. A COM server has to be loaded to
// unregister itself, so that step comes before the deletion.
const int32_t kRemoveSharedQuestion = 59;
const int32_t kRemoveSharedCaption = 35;

// One reference less; true when it was the last one (the value is then gone).
bool ReleaseReference(RegistryKey& counts, const String& path) {
  int32_t count = counts.ReadInt(path.Text(), 0);
  if (count <= 0) return true;
  --count;
  // A count of 3 becomes 2 and the file stays; a count of 1 becomes 0, which the flag turns into
  // dropping the value.
  counts.WriteDword(path.Text(), static_cast<uint32_t>(count), RegistryKey::kDeleteWhenEmpty);
  return count == 0;
}

bool Confirmed(const String& path) {
  String text = MessageWith(kRemoveSharedQuestion, "s", path.Text());
  return MessageBoxA(OwnerWindow(), text.Text(), MessageText(kRemoveSharedCaption).Text(),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void ReleaseSharedFiles(RegistryKey& counts, String& sharedFiles, bool ask) {
  SharedEntry entry;
  while (PopSharedEntry(sharedFiles, entry)) {
    if (!counts.ValueExists(entry.path.Text())) continue;
    if (!ReleaseReference(counts, entry.path) || entry.keep) continue;
    if (entry.comServer) CallServerEntry(entry.path, kUnregisterEntry);
    if (entry.typeLibrary) UnregisterTypeLibrary(entry.path);
    if (!FileExists(entry.path)) continue;
    if (ask && !Confirmed(entry.path)) continue;
    RemoveFile(entry.path, 0);
  }
}
