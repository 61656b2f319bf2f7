// core/file_move_win32.cpp: MoveOrReplace.
#include "core/file_move.h"

#include <windows.h>

#include "core/directories.h"
#include "core/file_attributes.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/os_version.h"
#include "core/path_text.h"
#include "core/restart_rename.h"
#include "core/short_path.h"

namespace {

// Moves a file over another, now or at the next restart, leaving the reason of a failure in the
// last error. MoveOrReplace checks the paths and the read-only rule before PrepareDestination may
// delete anything, so a call refused by those checks leaves the destination in place.
bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// Clears the way for the move as the flags ask: false when the destination's presence is wrong.
bool PrepareDestination(const String& destination, uint32_t flags) {
  bool exists = FileExists(destination);
  // When both flags are set, kMoveReplaceOnly wins and kMoveNeverOverwrite is not looked at.
  if (flags & kMoveReplaceOnly) {
    if (!exists) return Fail(ERROR_FILE_NOT_FOUND);
  } else if (flags & kMoveNeverOverwrite) {
    if (exists) return Fail(ERROR_FILE_EXISTS);
    return true;
  }
  // A destination in use cannot go now; the move reports that, or the restart replaces it.
  if (exists) RemoveFile(destination, 0);
  return true;
}

}  // namespace

bool MoveAtRestart(const String& source, const String& destination) {
  if (IsNtFamily()) {
    if (DelayedMove(source, destination)) return true;
    // Saved before the wininit check, which could overwrite it, so the caller sees why the delayed
    // move failed.
    DWORD error = GetLastError();
    if (!HasWininitProgram()) return Fail(error);
  }
  // Wininit.ini is processed before long file names are available, hence the short forms; the
  // destination goes first.
  return AddRenameEntry(ShortPath(destination), ShortPath(source));
}

bool MoveOrReplace(const String& source, const String& destination, uint32_t flags) {
  if (source.IsBlank() || destination.IsBlank()) return Fail(ERROR_INVALID_PARAMETER);
  if (!FileExists(source)) return Fail(ERROR_FILE_NOT_FOUND);
  if (source.Equals(destination)) return true;
  if ((flags & kMoveRefuseReadOnly) && IsReadOnly(destination)) return Fail(ERROR_ACCESS_DENIED);
  // Paths differing only in case, such as C:\a.txt and C:\A.TXT, name one file. Clearing the
  // destination would delete the source, so that step is skipped and the move just changes the
  // case.
  bool sameButCase = source.Length() == destination.Length() &&
                     source.Compare(destination, false, String::kAll) == 0;
  if (!sameButCase && !PrepareDestination(destination, flags)) return false;
  if (flags & kMoveCreateDirectory) CreateDirectoryTree(DirectoryOf(destination));
  if (!(flags & kMoveAtRestart)) return MoveFileA(source.Text(), destination.Text()) != 0;
  return MoveAtRestart(source, destination);
}
