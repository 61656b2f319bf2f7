// archive/extracted_file_win32.cpp: WriteExtractedFile, the attempts and the safe replacement of
// an existing destination.
#include "archive/extracted_file.h"

#include <windows.h>

#include "archive/file_entry.h"
#include "archive/file_entry_reader.h"
#include "archive/install_settings.h"
#include "core/disk_file.h"
#include "core/file_attributes.h"
#include "core/file_removal.h"
#include "core/file_replace.h"
#include "core/file_utils.h"
#include "core/path_text.h"
#include "core/temp_file.h"
#include "install/write_failure.h"
#include "startup/fatal.h"
#include "ui/progress_window.h"

namespace {

enum AttemptResult { kAttemptWritten, kAttemptFailed, kAttemptMismatch };

const int32_t kHiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Opens or writes for an attempt: the whole content into `path`, created or replaced.
bool WriteWhole(const String& path, const void* data, int32_t size) {
  DiskFile file;
  if (file.Open(path, DiskFile::kCreateAlways) != kFileOpened) return false;
  SetLastError(0);  // replacing a file leaves "already exists" behind
  if (file.WriteBlock(data, size)) return true;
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

bool Verified(const String& path, const void* data, int32_t size) {
  return !Settings.ProductFlags.Has(kFlagVerifyWrittenFiles) || SameContents(path, data, size);
}

AttemptResult WriteNewFile(const String& path, const void* data, int32_t size) {
  if (!WriteWhole(path, data, size)) {
    RemoveOwnFile(path);
    return kAttemptFailed;
  }
  if (Verified(path, data, size)) return kAttemptWritten;
  RemoveOwnFile(path);
  return kAttemptMismatch;
}

// The destination exists: it must be writable now (held or read-only fails here, after the brief
// wait for a program that holds it), then a complete copy beside it takes its place.
AttemptResult ReplaceExistingFile(const String& path, const void* data, int32_t size) {
  // The system's create-or-replace refuses a hidden or system file too: only bit 19 clears them.
  int32_t attributes = GetAttributes(path);
  if (attributes != -1 && (attributes & kHiddenOrSystem)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return kAttemptFailed;
  }
  DiskFile probe;
  if (probe.Open(path, DiskFile::kOpenExisting | DiskFile::kCloseAtOnce) != kFileOpened) {
    return kAttemptFailed;
  }
  String temporary = TempFileName(DirectoryOf(path));
  if (temporary.IsEmpty()) return kAttemptFailed;
  if (!WriteWhole(temporary, data, size)) {
    RemoveOwnFile(temporary);
    return kAttemptFailed;
  }
  if (!Verified(temporary, data, size)) {
    RemoveOwnFile(temporary);
    return kAttemptMismatch;
  }
  if (ReplaceFileWith(temporary, path)) return kAttemptWritten;
  RemoveOwnFile(temporary);
  return kAttemptFailed;
}

AttemptResult WriteOnce(const String& path, const void* data, int32_t size) {
  if (FileExists(path)) return ReplaceExistingFile(path, data, size);
  return WriteNewFile(path, data, size);
}

void ApplyStamp(const String& path, const FileStamp& stamp) {
  if (!stamp.HasDate() || !stamp.HasTime()) return;
  DiskFile file;
  if (file.Open(path, DiskFile::kSetTimes) != kFileOpened) return;
  file.SetCreationTime(stamp);
  file.SetWriteTime(stamp);
}

// Clears the protection attributes before the next attempt, keeping the failure's last error.
void ResetAttributes(const String& path) {
  DWORD error = GetLastError();
  ClearAttributes(path, kAttributeResetMask);
  SetLastError(error);
}

}  // namespace

bool WriteExtractedFile(const String& path, const void* data, int32_t size, const FileStamp& stamp,
                        String& report, uint32_t attributes, bool existedBefore) {
  if (size < 0) CorruptArchive(kCodeNegativeWriteSize);
  bool failedBefore = false;
  for (int32_t attempt = 1;; ++attempt) {
    AttemptResult result = WriteOnce(path, data, size);
    if (result == kAttemptWritten) break;
    bool last = attempt == kWriteAttempts;
    if (result == kAttemptMismatch) {
      if (!last) continue;
      SetLastError(0);
      AppendErrorLine(report, path.Text());
      return false;
    }
    if (last) return WriteFailure(path, data, size, report, existedBefore);
    if (!failedBefore && Settings.ProductFlags.Has(kFlagResetAttributesOnRetry)) {
      ResetAttributes(path);
    }
    failedBefore = true;
  }
  ApplyStamp(path, stamp);
  if (attributes != kKeepAttributes) SetAttributeBits(path, attributes, kExtractedAttributeMask);
  return true;
}
