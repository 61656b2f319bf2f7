// core/file_utils_win32.cpp: the whole-file operations on DiskFile.
#include "core/file_utils.h"

#include <string.h>
#include <windows.h>

#include "core/disk_file.h"

namespace {

// Does whole-file work in which each attempt opens a local DiskFile of its own. The writers
// measure their content through MeasuredLength, SameContents compares sizes before content, and
// FileExists judges by the result of an open alone. AppendTextToFile loops over AppendOnce, whose
// result separates a failed open, which is final, from a failed write, which may be tried again.
const DWORD kAppendRetryPauseMs = 100;

int32_t MeasuredLength(const void* bytes, int32_t n) {
  // Tested first, so that a null pointer never reaches strlen.
  if (!bytes) return 0;
  if (n == String::kAll) return static_cast<int32_t>(strlen(static_cast<const char*>(bytes)));
  return n;
}

// Whether the rest of `file` equals `n` bytes, read in pieces of kCompareChunk.
bool RestEquals(DiskFile& file, const char* bytes, int32_t n) {
  char chunk[kCompareChunk];
  for (int32_t done = 0; done < n;) {
    // The last piece may be shorter: 10,000 bytes are read as 4096, 4096 and 1808.
    int32_t piece = n - done < kCompareChunk ? n - done : kCompareChunk;
    if (!file.ReadBlock(chunk, piece)) return false;
    if (memcmp(chunk, bytes + done, static_cast<size_t>(piece)) != 0) return false;
    done += piece;
  }
  return true;
}

// One attempt of AppendTextToFile: 1 written, 0 the open failed, -1 the write failed.
int32_t AppendOnce(const String& name, const char* text, int32_t flags) {
  DiskFile file;
  int32_t openFlags = DiskFile::kAppend;
  if (flags & kAppendExistingOnly) openFlags |= DiskFile::kOpenExisting;
  if (file.Open(name, openFlags) != kFileOpened) return 0;
  // Failing to complete the last line counts as a failed write, so it is retried too.
  if ((flags & kAppendLineBreakFirst) && !file.EnsureFinalLineBreak()) return -1;
  return WriteText(file, text) ? 1 : -1;
}

}  // namespace

FileError ReadFileToString(const String& name, String& out) {
  out.Clear();
  DiskFile file;
  FileError code = file.Open(name, DiskFile::kReadExisting);
  if (code != kFileOpened) return code;
  return file.ReadAll(out) ? kFileOpened : kFileReadFailed;
}

bool WriteFileFromBytes(const String& name, const void* bytes, int32_t n) {
  if (name.IsEmpty()) return false;
  DiskFile file;
  if (file.Open(name, DiskFile::kCreateAlways) != kFileOpened) return false;
  return file.WriteBlock(bytes, MeasuredLength(bytes, n));
}

bool WriteFileFromBytes(const String& name, const String& content) {
  // Passing the length explicitly keeps any zero bytes inside the content, where measuring would
  // stop at the first.
  return WriteFileFromBytes(name, content.Data(), content.Length());
}

bool WriteTempFile(const void* bytes, int32_t n, String& nameOut) {
  DiskFile file;
  FileError code = file.Open(String(), DiskFile::kTemporary);
  // Taken before the result is tested, so the caller has the path whatever happens next.
  nameOut = file.Path();
  if (code != kFileOpened) return false;
  return file.WriteBlock(bytes, MeasuredLength(bytes, n));
}

bool SameContents(const String& name, const void* bytes, int32_t n) {
  DiskFile file;
  if (file.Open(name, DiskFile::kReadExisting) != kFileOpened) return false;
  // With the sizes equal, comparing `n` bytes covers the whole file and no longer file can match
  // by its beginning.
  if (file.Size() != n) return false;
  return n == 0 || (bytes && RestEquals(file, static_cast<const char*>(bytes), n));
}

bool FileExists(const String& name) {
  DiskFile file;
  FileError code = file.Open(name, DiskFile::kProbeExisting);
  // A locked file must exist to be locked; every other failure counts as absent.
  return code == kFileOpened || code == kFileLocked;
}

bool AppendTextToFile(const String& name, const char* text, int32_t flags) {
  if (name.IsEmpty()) return false;
  for (int32_t attempt = 1;; ++attempt) {
    int32_t result = AppendOnce(name, text, flags);
    if (result >= 0) return result == 1;
    // Ten failed attempts mean nine pauses, so about 900 ms of waiting before giving up.
    if ((flags & kAppendNoRetry) || attempt == kAppendAttempts) return false;
    Sleep(kAppendRetryPauseMs);
  }
}
