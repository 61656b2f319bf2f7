// install/shared_files_win32.cpp: UpdateSharedCounts on the system's reference counts.
#include "install/shared_files.h"

#include "core/registry_key.h"
#include "install/install_log.h"
#include "install/sequence_state.h"

namespace {

// Replaces the previous installation's references with this run's. UpdateSharedCounts loads the
// old text into SharedFilesText, ReleasePrevious consumes it on a reinstall, and the final loop
// counts and appends each SharedList entry. Without a reinstall the old items stay in front of the
// new ones.
void ReleaseReference(RegistryKey& key, const String& path) {
  int32_t count = key.ReadInt(path.Text(), 0);
  if (count <= 1) {
    key.DeleteValue(path.Text());
    return;
  }
  key.WriteDword(path.Text(), static_cast<uint32_t>(count - 1), 0);
}

// Releases the items of the previous installation's text, consuming them.
void ReleasePrevious(RegistryKey& key) {
  while (!SharedFilesText.IsEmpty()) {
    String path = SharedItemPath(PopSharedItem(SharedFilesText));
    // PopSharedItem can leave malformed text unchanged, so going on would loop forever.
    if (path.IsEmpty()) return;
    ReleaseReference(key, path);
  }
}

void AddReference(RegistryKey& key, const String& path) {
  int32_t count = key.ReadInt(path.Text(), 0);
  key.WriteDword(path.Text(), static_cast<uint32_t>(count) + 1, 0);
}

}  // namespace

void UpdateSharedCounts() {
  SharedFilesText = Sequence.PreviousSharedFiles;
  RegistryKey key;
  if (key.OpenSoftware(kSharedCountsKey, false, 0) == RegistryKey::kOpenFailed) {
    ErrorReport.Append(kSharedCountsError);
    return;
  }
  // Releasing must come first, because it empties the text that the loop below extends.
  if (Sequence.Reinstall) ReleasePrevious(key);
  for (int32_t i = 0; i < SharedList.Count(); ++i) {
    AddReference(key, SharedItemPath(SharedList[i]));
    AppendSharedItem(SharedFilesText, SharedList[i]);
  }
  key.CloseEverything();
}
