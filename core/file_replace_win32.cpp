// core/file_replace_win32.cpp: ReplaceFileWith on MoveFileExA, and the rename fallback.
#include "core/file_replace.h"

#include <windows.h>

#include "core/file_attributes.h"
#include "core/library_loader.h"
#include "core/path_text.h"
#include "core/temp_file.h"

namespace {

typedef BOOL(WINAPI* MoveFileExFunction)(const char*, const char*, DWORD);

// Kept loaded until the process ends, so the entry point stays valid.
LibraryLoader kernelLibrary;
MoveFileExFunction moveFileEx = nullptr;
bool moveFileExLookedUp = false;

MoveFileExFunction ReplacingMove() {
  if (!moveFileExLookedUp) {
    moveFileExLookedUp = true;
    if (kernelLibrary.Load("kernel32.dll")) kernelLibrary.Lookup("MoveFileExA", moveFileEx);
  }
  return moveFileEx;
}

bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

}  // namespace

bool ReplaceFileWith(const String& source, const String& destination) {
  // Refused by the system too, except where it runs with rights that pass over the attribute.
  if (IsReadOnly(destination)) return Fail(ERROR_ACCESS_DENIED);
  MoveFileExFunction move = ReplacingMove();
  if (move && move(source.Text(), destination.Text(), MOVEFILE_REPLACE_EXISTING)) return true;
  if (move && GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return false;
  return ReplaceByRenames(source, destination);
}

bool ReplaceByRenames(const String& source, const String& destination) {
  if (IsReadOnly(destination)) return Fail(ERROR_ACCESS_DENIED);
  // A unique name beside the destination; the system creates it, the rename needs it absent.
  String aside = TempFileName(DirectoryOf(destination));
  if (aside.IsEmpty()) return false;
  DeleteFileA(aside.Text());
  if (!MoveFileA(destination.Text(), aside.Text())) return false;
  if (!MoveFileA(source.Text(), destination.Text())) {
    DWORD error = GetLastError();
    MoveFileA(aside.Text(), destination.Text());
    return Fail(error);
  }
  DeleteFileA(aside.Text());
  return true;
}
