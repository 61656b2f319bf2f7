// core/file_replace.h: replacing an existing file by a complete new one in the same directory, so
// that the old file is either replaced whole or left exactly as it was.
#ifndef CORE_FILE_REPLACE_H
#define CORE_FILE_REPLACE_H

#include "core/string.h"

class DiskFile;
struct FileStamp;

// Moves `source` over the existing `destination` (same volume): through the system's
// "ReplaceFileA", which keeps the old file's access list, attributes and streams; where that is
// missing or refuses, in one step through "MoveFileExA" (both looked up once); else (9x family) by
// renaming the destination aside, moving the source in and deleting the old file, renaming it back
// when the move fails. The new file keeps the old one's attribute bits (read-only, hidden, system,
// archive, temporary, offline, not indexed) in every way. A read-only or held destination is
// refused. False with the reason in the
// last error; `destination` is then unchanged and `source` still exists (unless the system's
// replacement removed the old file and no move could put the new one in its place).
bool ReplaceFileWith(const String& source, const String& destination);

// The rename form of ReplaceFileWith, used where the system has no one-step replacement.
bool ReplaceByRenames(const String& source, const String& destination);

// The fast form of ReplaceFileWith where the new file need not carry the old one's access list (it
// gets the folder's, as the old file did when it was made there): one "MoveFileExA" that replaces,
// or on the 9x family the renames of ReplaceByRenames. `oldAttributes` are the destination's (-1
// when unknown): a read-only destination is refused, and the kept bits are put back on the new
// file only when they are not those a new file has anyway. Failure as in ReplaceFileWith.
bool MoveFileOver(const String& source, const String& destination, int32_t oldAttributes);

// MoveFileOver of `source` that the caller holds open in `written` (DiskFile::kMovable), with the
// stamp given after the move, when `stamp` is not null: the move is a rename through that handle
// (ntdll's "NtSetInformationFile"), which saves opening the file again by its name, and the stamp
// goes on through it too (after the replacement, which may carry the old file's creation time
// over). Where `written` is closed, or that call is missing or refused, the file is moved by its
// name, then stamped by its new one. `written` is closed on return. Failure as in MoveFileOver.
bool MoveOpenFileOver(DiskFile& written, const String& source, const String& destination,
                      int32_t oldAttributes, const FileStamp* stamp);

// MoveFileOver that keeps the old file under `backup` (which must not exist, on the same volume):
// as a second link of it ("CreateHardLinkA", looked up once), then `source` moved over
// `destination`; where links are missing or refused (the 9x family, FAT), `destination` is renamed
// to `backup` and `source` to `destination`. The backup keeps the old file whole: its times,
// attributes and access list. `oldAttributes` as in MoveFileOver. On failure the old file is under
// its name and `backup` does not exist (false, reason in the last error). `opened`, when not null,
// is the destination open: the link is made through its handle (saves an open and a close of the
// file; ntdll's "NtSetInformationFile", looked up once), and it is closed before the move.
// `written` (when not null) and `stamp` as in MoveOpenFileOver.
bool ReplaceKeepingBackup(const String& source, const String& destination, const String& backup,
                          int32_t oldAttributes, DiskFile* opened, DiskFile* written = nullptr,
                          const FileStamp* stamp = nullptr);

#endif
