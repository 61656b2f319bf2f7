// core/restart_rename_win32.cpp: the restart registrations: the system's delayed move, looked up
// once and kept, and the "[rename]" section of wininit.ini.
#include "core/restart_rename.h"

#include <windows.h>

#include "core/disk_file.h"
#include "core/file_utils.h"
#include "core/library_loader.h"
#include "core/path_text.h"
#include "core/pending_moves.h"
#include "core/registry_key.h"
#include "core/rename_section.h"
#include "core/short_path.h"
#include "core/system_directories.h"

namespace {

// Registers file moves and deletions for the next restart in two independent ways. The delayed
// move calls an entry point that is looked up by name at the first need and kept with its library
// in file-level state. The ini way reads the whole file, has InsertRenameEntry edit the text and
// writes it all back.
typedef BOOL(WINAPI* MoveFileExFunction)(const char*, const char*, DWORD);

const char kSessionManagerKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char kPendingMovesValue[] = "PendingFileRenameOperations";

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

// The delayed moves' list without the pairs of `sources`; the value goes when nothing is left.
void CancelDelayedMoves(const String* sources, int32_t count) {
  RegistryKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, kSessionManagerKey, RegistryKey::kOpenOnly) ==
      RegistryKey::kOpenFailed) {
    return;
  }
  uint32_t type = 0;
  String list;
  if (!RegistryKey::ReadRawValue(key.Current(), kPendingMovesValue, type, list)) return;
  if (!RemovePendingMoves(list, sources, count)) return;
  bool empty = list.IsEmpty() || (list.Length() <= 2 && list.CharAt(0) == '\0');
  if (empty) {
    key.DeleteValue(kPendingMovesValue);
  } else {
    key.WriteRawValue(kPendingMovesValue, type, list);
  }
}

void CancelRenameEntries(const String* sources, int32_t count) {
  String iniPath = JoinPath(SystemWindowsDir(), "wininit.ini");
  if (!FileExists(iniPath)) return;
  DiskFile ini;
  if (ini.Open(iniPath, DiskFile::kOpenExisting) != kFileOpened) return;
  String text;
  if (!ini.ReadAll(text) || !RemoveRenameEntries(text, sources, count)) return;
  if (!text.IsBlank()) {
    if (ini.Seek(0) && WriteString(ini, text)) ini.Truncate();
    return;
  }
  // Nothing but our entries was in it: the file goes as it came.
  ini.Close();
  DeleteFileA(iniPath.Text());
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

void CancelRestartMoves(const String& source) {
  if (source.IsBlank()) return;
  String sources[2] = {source, ShortPath(source)};
  CancelDelayedMoves(sources, 2);
  CancelRenameEntries(sources, 2);
}
