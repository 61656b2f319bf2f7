// core/restart_rename_win32.cpp: the restart registrations: the system's delayed move, looked up
// once and kept, and the "[rename]" section of wininit.ini.
#include "core/restart_rename.h"

#include <windows.h>

#include "core/disk_file.h"
#include "core/file_utils.h"
#include "core/library_loader.h"
#include "core/path_text.h"
#include "core/rename_section.h"
#include "core/short_path.h"
#include "core/system_directories.h"

namespace {

// Registers file moves and deletions for the next restart in two independent ways. The delayed
// move calls an entry point that is looked up by name at the first need and kept with its library
// in file-level state. The ini way reads the whole file, has InsertRenameEntry edit the text and
// writes it all back.
typedef BOOL(WINAPI* MoveFileExFunction)(const char*, const char*, DWORD);

// Kept loaded until the process ends, so the entry point stays valid.
LibraryLoader kernelLibrary;
MoveFileExFunction moveFileEx = nullptr;
bool moveFileExLookedUp = false;

MoveFileExFunction DelayedMoveFunction() {
  if (!moveFileExLookedUp) {
    // Set before the attempt, so a failed load or lookup is not repeated.
    moveFileExLookedUp = true;
    if (kernelLibrary.Load("kernel32.dll")) kernelLibrary.Lookup("MoveFileExA", moveFileEx);
  }
  return moveFileEx;
}

}  // namespace

bool HasDelayedMove() { return DelayedMoveFunction() != nullptr; }

bool DelayedMove(const String& source, const String& destination) {
  MoveFileExFunction move = DelayedMoveFunction();
  if (!move) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return false;
  }
  // With MOVEFILE_DELAY_UNTIL_REBOOT, a null destination asks the system to delete the source.
  if (destination.IsEmpty()) return move(source.Text(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
  return move(source.Text(), destination.Text(),
              MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

bool HasWininitProgram() { return FileExists(JoinPath(SystemWindowsDir(), "wininit.exe")); }

bool AddRenameEntry(const String& left, const String& right) {
  return AddRenameEntryTo(JoinPath(SystemWindowsDir(), "wininit.ini"), left, right);
}

bool AddRenameEntryTo(const String& iniPath, const String& left, const String& right) {
  SetLastError(0);
  if (left.IsBlank() || right.IsBlank()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  DiskFile ini;
  if (ini.Open(iniPath, DiskFile::kOpenOrCreate) != kFileOpened) return false;
  String text;
  if (!ini.ReadAll(text)) return false;
  InsertRenameEntry(text, left, right);
  // The entry can land in the middle of the text, so everything is rewritten from offset 0.
  return ini.Seek(0) && WriteString(ini, text) && ini.Truncate();
}

// ShortPath gives an empty text for an empty path, which AddRenameEntryTo then refuses as blank.
bool AddRestartDeletionEntry(const String& path) { return AddRenameEntry("NUL", ShortPath(path)); }
