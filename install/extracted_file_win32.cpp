// install/extracted_file_win32.cpp: WriteExtractedFile, the attempts and the safe replacement of
// an existing destination.
#include "install/extracted_file.h"

#include <windows.h>

#include "archive/file_entry.h"
#include "archive/file_entry_reader.h"
#include "archive/install_settings.h"
#include "core/disk_file.h"
#include "core/fatal.h"
#include "core/file_attributes.h"
#include "core/file_removal.h"
#include "core/file_replace.h"
#include "core/file_utils.h"
#include "core/path_text.h"
#include "core/temp_file.h"
#include "install/file_content.h"
#include "install/journal_writer.h"
#include "install/replacement_names.h"
#include "install/replacement_staging.h"
#include "install/write_failure.h"
#include "ui/progress_window.h"

namespace {

// kAttemptTaken: the name belongs to a file already there, which only the replacement may touch.
enum AttemptResult { kAttemptWritten, kAttemptFailed, kAttemptMismatch, kAttemptTaken };

const int32_t kHiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Writes the whole content into `file`, just opened.
bool WriteWhole(DiskFile& file, const FileContent& content) {
  SetLastError(0);  // replacing a file leaves "already exists" behind
  if (WriteContent(file, content)) return true;
  // A write that stopped short without a reason has run out of room on the drive.
  if (GetLastError() == 0) SetLastError(ERROR_DISK_FULL);
  return false;
}

// Deletes a file this attempt made, keeping the last error of the failure.
void RemoveOwnFile(const String& path) {
  DWORD error = GetLastError();
  RemoveFile(path, 0);
  SetLastError(error);
}

bool VerifyWanted() { return Settings.ProductFlags.Has(kFlagVerifyWrittenFiles); }

bool Verified(const String& path, const FileContent& content) {
  return !VerifyWanted() || SameContent(path, content);
}

bool HasFullStamp(const FileStamp& stamp) { return stamp.HasDate() && stamp.HasTime(); }

// The stamp a replacement's move gives the new file, if any.
const FileStamp* MovedStamp(const FileStamp& stamp) {
  return HasFullStamp(stamp) ? &stamp : nullptr;
}

// Creates the file only where the name is free, so a new file costs the system one look-up of
// its name; the stamp goes on through the handle that wrote it. The journal hears of the file once
// it is made, so a file that was there gets no record of a new one.
AttemptResult WriteNewFile(const String& path, const FileContent& content,
                           const FileStamp& stamp) {
  DiskFile file;
  FileError opened = file.Open(path, DiskFile::kCreateNew);
  if (opened == kFileExists) return kAttemptTaken;
  if (opened != kFileOpened) return kAttemptFailed;
  JournalNewFile(path);
  bool written = WriteWhole(file, content);
  if (written && HasFullStamp(stamp)) file.SetStampTimes(stamp);
  file.Close();
  if (!written) {
    RemoveOwnFile(path);
    return kAttemptFailed;
  }
  if (Verified(path, content)) return kAttemptWritten;
  RemoveOwnFile(path);
  return kAttemptMismatch;
}

// kTemporaryNotMade: no file can be created in the destination's folder.
enum TemporaryResult { kTemporaryWritten, kTemporaryNotMade, kTemporaryFailed };

// Writes the new content into the staging folder of the destination's folder, else beside the
// destination, through `file`, which stays open (for the move through it) unless the write failed.
// Under the fixed name beside it costs one look-up of a free name in the destination's folder;
// where that name is taken (by a file this run did not make) the system picks one.
TemporaryResult WriteTemporary(DiskFile& file, String& temporary, const String& path,
                               const FileContent& content) {
  // The staging folder is the run's: a temporary that an attempt could not remove is replaced.
  FileError opened = kFileUnknownError;
  if (StagingNames(path, temporary, nullptr)) {
    opened = file.Open(temporary, DiskFile::kCreateAlways | DiskFile::kMovable);
  }
  if (opened != kFileOpened) {
    temporary = path + kTemporarySuffix;
    opened = file.Open(temporary, DiskFile::kCreateNew | DiskFile::kMovable);
  }
  if (opened == kFileExists) {
    // The name alone proves nothing: wine hands one out even when it could not create the file.
    temporary = TempFileName(DirectoryOf(path));
    if (temporary.IsEmpty() || !FileExists(temporary)) return kTemporaryNotMade;
    opened = file.Open(temporary, DiskFile::kCreateAlways | DiskFile::kMovable);
  }
  if (opened != kFileOpened) return kTemporaryNotMade;
  if (WriteWhole(file, content)) return kTemporaryWritten;
  file.Close();
  return kTemporaryFailed;
}

// Where no file can be made beside the destination (the user may write existing files there but
// not create new ones), the new content is written into the old file itself.
AttemptResult WriteInPlace(const String& path, const FileContent& content,
                           const FileStamp& stamp) {
  JournalInPlaceChange(path);  // the undo's only way back: a copy of the old file
  DiskFile file;
  if (file.Open(path, DiskFile::kOpenExisting) != kFileOpened) return kAttemptFailed;
  bool written = WriteWhole(file, content) && file.Truncate();
  if (written && HasFullStamp(stamp)) file.SetStampTimes(stamp);
  file.Close();
  if (!written) return kAttemptFailed;
  return Verified(path, content) ? kAttemptWritten : kAttemptMismatch;
}

// Opens the temporary of a replacement that keeps a backup, with the backup's name, and records
// them: in the staging folder, else beside the destination, where the temporary is made first,
// only where its name is free, so that the journal's undo removes nothing it did not make.
bool OpenBackedUpTemporary(const String& path, DiskFile& file, String& temporary, String& backup) {
  if (StagingNames(path, temporary, &backup)) {
    JournalStagedReplacement(path, backup, temporary);
    return file.Open(temporary, DiskFile::kCreateAlways | DiskFile::kMovable) == kFileOpened;
  }
  temporary = path + kTemporarySuffix;
  if (file.Open(temporary, DiskFile::kCreateNew | DiskFile::kMovable) != kFileOpened) return false;
  if (JournalMadeReplacement(path, temporary, backup)) return true;
  file.Close();
  RemoveOwnFile(temporary);
  return false;
}

// Moves the written temporary over `path` with the stamp: through `file`, still open on it, unless
// the content is to be compared first (which reads the temporary by its name, so the move then
// goes by the names too). The old file is
// kept as `backup` (made through `probe`, the destination open) unless `backup` is empty. Where the
// move failed or the comparison found a difference (`result`) the temporary is removed.
void MoveTemporaryOver(DiskFile& file, const String& temporary, const String& path,
                       const String& backup, int32_t attributes, DiskFile& probe,
                       const FileContent& content, const FileStamp& stamp, AttemptResult& result) {
  if (VerifyWanted()) {
    file.Close();
    if (!SameContent(temporary, content)) {
      probe.Close();
      RemoveOwnFile(temporary);
      result = kAttemptMismatch;
      return;
    }
  }
  bool moved = backup.IsEmpty()
                   ? MoveOpenFileOver(file, temporary, path, attributes, MovedStamp(stamp))
                   : ReplaceKeepingBackup(temporary, path, backup, attributes, &probe, &file,
                                          MovedStamp(stamp));
  probe.Close();
  if (!moved) {
    RemoveOwnFile(temporary);
    result = kAttemptFailed;
    return;
  }
  result = kAttemptWritten;
}

// With the run's journal the old file is kept as its backup until the run is complete: `probe`,
// the destination kept open, makes the backup's link. False when there is no journal or no backup
// can be kept: then the replacement goes the usual way. The probe is closed on return.
bool ReplaceWithBackup(const String& path, const FileContent& content, const FileStamp& stamp,
                       int32_t attributes, DiskFile& probe, AttemptResult& result) {
  String temporary;
  String backup;
  DiskFile file;
  if (!probe.IsOpen() || !OpenBackedUpTemporary(path, file, temporary, backup)) {
    probe.Close();
    return false;
  }
  if (!WriteWhole(file, content)) {
    file.Close();
    probe.Close();
    RemoveOwnFile(temporary);
    result = kAttemptFailed;
    return true;
  }
  MoveTemporaryOver(file, temporary, path, backup, attributes, probe, content, stamp, result);
  return true;
}

// The destination exists: it must be writable now (held or read-only fails here, after the brief
// wait for a program that holds it), then a complete copy beside it takes its place. The stamp
// follows the replacement, which may carry the old file's creation time over.
AttemptResult ReplaceExistingFile(const String& path, const FileContent& content,
                                  const FileStamp& stamp) {
  // The system's create-or-replace refuses a hidden or system file too: only bit 19 clears them.
  int32_t attributes = GetAttributes(path);
  if (attributes != -1 && (attributes & kHiddenOrSystem)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return kAttemptFailed;
  }
  // With the journal the probe stays open for the backup's link.
  DiskFile probe;
  int32_t probeFlags = DiskFile::kOpenExisting | (JournalIsOpen() ? 0 : DiskFile::kCloseAtOnce);
  if (probe.Open(path, probeFlags) != kFileOpened) return kAttemptFailed;
  AttemptResult result;
  if (ReplaceWithBackup(path, content, stamp, attributes, probe, result)) return result;
  String temporary;
  DiskFile file;
  TemporaryResult written = WriteTemporary(file, temporary, path, content);
  if (written == kTemporaryNotMade) return WriteInPlace(path, content, stamp);
  if (written == kTemporaryFailed) {
    RemoveOwnFile(temporary);
    return kAttemptFailed;
  }
  // The old file's access list came from this folder as the temporary's does: a move serves.
  MoveTemporaryOver(file, temporary, path, String(), attributes, probe, content, stamp, result);
  return result;
}

AttemptResult WriteOnce(const String& path, const FileContent& content,
                        const FileStamp& stamp) {
  AttemptResult result = WriteNewFile(path, content, stamp);
  if (result != kAttemptTaken) return result;
  return ReplaceExistingFile(path, content, stamp);
}

// Clears the protection attributes before the next attempt, keeping the failure's last error.
void ResetAttributes(const String& path) {
  DWORD error = GetLastError();
  ClearAttributes(path, kAttributeResetMask);
  SetLastError(error);
}

}  // namespace

bool WriteExtractedFile(const String& path, const FileContent& content, const FileStamp& stamp,
                        String& report, uint32_t attributes, bool existedBefore) {
  if (content.size < 0) CorruptArchive(kCodeNegativeWriteSize);
  bool failedBefore = false;
  for (int32_t attempt = 1;; ++attempt) {
    AttemptResult result = WriteOnce(path, content, stamp);
    if (result == kAttemptWritten) break;
    bool last = attempt == kWriteAttempts;
    if (result == kAttemptMismatch) {
      if (!last) continue;
      SetLastError(0);
      AppendErrorLine(report, path.Text());
      return false;
    }
    if (last) return WriteFailure(path, content, report, existedBefore);
    if (!failedBefore && Settings.ProductFlags.Has(kFlagResetAttributesOnRetry)) {
      ResetAttributes(path);
    }
    failedBefore = true;
  }
  if (attributes != kKeepAttributes) SetAttributeBits(path, attributes, kExtractedAttributeMask);
  return true;
}
