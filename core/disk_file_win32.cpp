// core/disk_file_win32.cpp: DiskFile on the Win32 file functions.
#include "core/disk_file.h"

#include <windows.h>

#include "core/date_time.h"
#include "core/fatal.h"
#include "core/file_attributes.h"
#include "core/open_mode.h"
#include "core/system_error.h"
#include "core/temp_file.h"

namespace {

// Runs a file handle from opening to closing. Open decodes the flag word, obtains the handle and
// records the access rights, which block reads and writes check before they reach the system. They
// work at the handle's single position: ReadBlock, WriteBlock and ReadText move it on, while
// ReadAt, and ReadRange and ReadTail through it, save it on the positions stack and return to it.
// Failed block transfers leave their reason in errorText. Close drops the handle, the rights and
// the saved positions together, so none of them carries over to the next file.
const DWORD kDispositions[] = {OPEN_ALWAYS, OPEN_EXISTING, CREATE_NEW, CREATE_ALWAYS};

HANDLE OpenWithRetries(const String& path, const OpenMode& mode, uint32_t attributes, bool retry) {
  DWORD access = (mode.read ? GENERIC_READ : 0) | (mode.write ? GENERIC_WRITE : 0) |
                 (mode.movable ? DELETE : 0);
  DWORD share = (mode.shareRead ? FILE_SHARE_READ : 0) | (mode.shareWrite ? FILE_SHARE_WRITE : 0);
  for (int32_t attempt = 1;; ++attempt) {
    HANDLE file = CreateFileA(path.Text(), access, share, nullptr,
                              kDispositions[mode.disposition], attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (!retry || GetLastError() != ERROR_SHARING_VIOLATION) return nullptr;
    if (attempt == DiskFile::kOpenAttempts) return nullptr;
    Sleep(DiskFile::kRetryPauseMs);
  }
}

}  // namespace

DiskFile::DiskFile() : handle(nullptr), canRead(false), canWrite(false) {}

DiskFile::~DiskFile() { Close(); }

FileError DiskFile::Open(const String& name, int32_t flags, uint32_t attributes) {
  Close();
  OpenMode mode = DecodeOpenFlags(flags);
  // Set before anything can fail: OpenFailure checks this path for the read-only attribute, and
  // OpenRequired names it in its message.
  path = name;
  if (name.IsEmpty() && !mode.temporary) {
    SetLastError(ERROR_INVALID_NAME);
    return kFileInvalidName;
  }
  if (mode.temporary) {
    path = TempFileName(String());
    if (path.IsEmpty()) return OpenFailure(GetLastError(), mode.write);
  }
  HANDLE file = OpenWithRetries(path, mode, attributes, (flags & kNoRetry) == 0);
  if (!file) return OpenFailure(GetLastError(), mode.write);
  handle = file;
  canRead = mode.read;
  canWrite = mode.write;
  if (flags & kAppend) SeekFromEnd(0);
  // The result is still kFileOpened, although the file is closed again; Path() keeps the name.
  if (flags & kCloseAtOnce) Close();
  return kFileOpened;
}

FileError DiskFile::OpenFailure(uint32_t systemError, bool wantWrite) const {
  switch (systemError) {
    case ERROR_FILE_NOT_FOUND: return kFileNotFound;
    case ERROR_PATH_NOT_FOUND: return kFileDirectoryMissing;
    case ERROR_TOO_MANY_OPEN_FILES: return kFileTooManyOpen;
    case ERROR_ACCESS_DENIED: {
      // Access denied is reported as read-only only when writing was asked for. The attribute
      // query may change the last error, so it is put back for the caller.
      bool readOnly = wantWrite && IsReadOnly(path);
      SetLastError(systemError);
      return readOnly ? kFileReadOnly : kFileAccessDenied;
    }
    case ERROR_SHARING_VIOLATION: return kFileLocked;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return kFileExists;
    case ERROR_INVALID_PARAMETER: return kFileInvalidParameter;
    case ERROR_INVALID_NAME: return kFileInvalidName;
    default: return kFileUnknownError;
  }
}

FileError DiskFile::OpenRequired(const String& name, int32_t flags, uint32_t attributes) {
  FileError code = Open(name, flags, attributes);
  if (code == kFileOpened) return code;
  // Open reports only a code; its text is stored here, before the fatal message uses it.
  errorText = FileErrorText(code);
  if (flags & kRequired) {
    FatalFormat("Failed to open required file:\r\n%s\r\n\r\n%s", path.Text(), errorText.Text());
  }
  return code;
}

bool DiskFile::Failed(const char* text) {
  errorText = text;
  return false;
}

bool DiskFile::FailedWithLastError() {
  errorText = LastErrorText();
  return false;
}

void DiskFile::Close() {
  if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = nullptr;
  positions.Clear();
  canRead = false;
  canWrite = false;
}

bool DiskFile::RawRead(void* buffer, int32_t n) {
  if (!canRead) {
    return Failed("Read access denied");
  }
  if (!handle) {
    return Failed("File not open");
  }
  DWORD got = 0;
  if (!ReadFile(handle, buffer, static_cast<DWORD>(n), &got, nullptr)) {
    return FailedWithLastError();
  }
  if (got < static_cast<DWORD>(n)) {
    return Failed("Read past end of file");
  }
  return true;
}

bool DiskFile::ReadBlock(void* buffer, int32_t n) {
  if (n == 0) return true;
  if (n < 0) {
    errorText.Format("Illegal block size %d", static_cast<int>(n));
    return false;
  }
  if (!buffer) {
    return Failed("NULL block pointer");
  }
  return RawRead(buffer, n);
}

bool DiskFile::WriteBlock(const void* buffer, int32_t n) {
  if (n == 0) return true;
  if (n < 0) {
    return Failed("Illegal block size");
  }
  if (!canWrite) {
    return Failed("Write access denied");
  }
  if (!handle) {
    return Failed("File not open");
  }
  const char* bytes = static_cast<const char*>(buffer);
  for (int32_t done = 0; done < n;) {
    DWORD piece = static_cast<DWORD>(n - done < kWritePiece ? n - done : kWritePiece);
    DWORD written = 0;
    if (!WriteFile(handle, bytes + done, piece, &written, nullptr)) {
      return FailedWithLastError();
    }
    if (written != piece) {
      return Failed("Not all data could be written");
    }
    done += static_cast<int32_t>(piece);
  }
  return true;
}

bool DiskFile::HasMore() const {
  int32_t position = Tell();
  return position >= 0 && position < Size();
}

int32_t DiskFile::Tell() const {
  if (!handle) return -1;
  // A move by 0 from the current position changes nothing and returns where it is.
  DWORD position = SetFilePointer(handle, 0, nullptr, FILE_CURRENT);
  return position == INVALID_SET_FILE_POINTER ? -1 : static_cast<int32_t>(position);
}

bool DiskFile::Seek(int32_t pos) {
  if (!handle || pos < 0) return false;
  return SetFilePointer(handle, pos, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

bool DiskFile::SeekFromEnd(int32_t distance) {
  if (!handle) return false;
  // The system adds the offset to the end, hence the minus sign: distance 10 in a file of 100
  // bytes leads to position 90.
  return SetFilePointer(handle, -distance, nullptr, FILE_END) != INVALID_SET_FILE_POINTER;
}

void DiskFile::PushPosition() { positions.Push(Tell()); }

bool DiskFile::PushAndSeek(int32_t pos) {
  PushPosition();
  return Seek(pos);
}

bool DiskFile::PushAndSeekEnd() {
  PushPosition();
  return SeekFromEnd(0);
}

int32_t DiskFile::PopPosition() {
  if (positions.Count() == 0) return kNoPosition;
  int32_t position = positions.Pop();
  // A saved -1 is refused by Seek, so nothing moves, but it is still returned; kNoPosition is a
  // different value and means an empty stack.
  Seek(position);
  return position;
}

bool DiskFile::ReadAt(int32_t pos, void* buffer, int32_t n) {
  bool moved = PushAndSeek(pos);
  if (!moved) errorText = handle ? LastErrorText() : String("File not open");
  bool read = moved && ReadBlock(buffer, n);
  // Runs after failures as well, because PushAndSeek pushes even when its move fails; without it
  // the stack would grow and the position would stay displaced.
  PopPosition();
  return read;
}

// Although const, it moves the handle's real position for a moment, so another thread must not
// read or write through the same object meanwhile.
int32_t DiskFile::Size() const {
  if (!handle) return -1;
  DWORD position = SetFilePointer(handle, 0, nullptr, FILE_CURRENT);
  DWORD end = SetFilePointer(handle, 0, nullptr, FILE_END);
  SetFilePointer(handle, static_cast<LONG>(position), nullptr, FILE_BEGIN);
  return end == INVALID_SET_FILE_POINTER ? -1 : static_cast<int32_t>(end);
}

bool DiskFile::AtEnd() const { return Size() == Tell(); }

bool DiskFile::ReadAll(String& out) {
  int32_t size = Size();
  if (size < 0) {
    return Failed("File not open");
  }
  return ReadRange(out, 0, size);
}

bool DiskFile::ReadRange(String& out, int32_t pos, int32_t n) {
  int32_t size = Size();
  // The sum is taken in 64 bits, since two positions of 2,000,000,000 would overflow 32. For a
  // closed file the size is -1, so every range is refused.
  if (pos < 0 || n < 0 || static_cast<int64_t>(pos) + n > size) {
    out.Clear();
    return false;
  }
  if (n > 0 && !out.TryResize(n)) {
    out.Clear();
    return false;
  }
  if (n == 0) out.Clear();
  // With n 0 the read still seeks to pos, but ReadBlock succeeds before it looks at the buffer.
  if (ReadAt(pos, out.Data(), n)) return true;
  out.Clear();
  return false;
}

bool DiskFile::ReadTail(void* buffer, int32_t n) {
  int32_t size = Size();
  // The test also covers a closed file, whose size is -1. For 4 bytes of a 1000-byte file the read
  // starts at 996.
  if (n <= 0 || size < n) return false;
  return ReadAt(size - n, buffer, n);
}

bool DiskFile::ReadText(String& out) {
  out.Clear();
  int32_t size = Size();
  for (int32_t position = Tell(); position >= 0 && position < size; ++position) {
    char ch = 0;
    if (!RawRead(&ch, 1)) return false;
    if (ch == 0) return true;
    out.Append(ch);
  }
  if (handle) return true;
  return Failed("File not open");
}

bool DiskFile::AppendText(const char* text) {
  if (!text) return true;
  int32_t position = Tell();
  // At the end no move is needed, and the position then stays behind the new text; from elsewhere
  // it is restored, even when the write fails.
  if (position == Size()) return WriteText(*this, text);
  if (!SeekFromEnd(0)) return false;
  bool written = WriteText(*this, text);
  Seek(position);
  return written;
}

bool DiskFile::EnsureFinalLineBreak() {
  int32_t size = Size();
  if (size == 0) return true;
  char last = 0;
  // Needs read access as well as the write access for the append; a closed file, with size -1,
  // also fails here.
  if (!ReadTail(&last, 1)) return false;
  if (last == '\r' || last == '\n') return true;
  return AppendText("\r\n");
}

bool DiskFile::Truncate() {
  if (!canWrite) {
    return Failed("Write access denied");
  }
  if (!handle) return false;
  if (SetEndOfFile(handle)) return true;
  return FailedWithLastError();
}

bool DiskFile::Flush() { return handle && FlushFileBuffers(handle); }

bool DiskFile::SetCreationTime(const FileStamp& stamp) { return SetTimes(stamp, true, false); }

bool DiskFile::SetWriteTime(const FileStamp& stamp) {
  // The result is ignored, so the time is set even when the flush is refused.
  Flush();
  return SetTimes(stamp, false, true);
}

bool DiskFile::SetStampTimes(const FileStamp& stamp) { return SetTimes(stamp, true, true); }

// The stamp becomes a local file time, then a universal one, which SetFileTime requires. A null
// pointer leaves that time as it is, so the last-access time is not set here. The conversion uses
// the zone's present daylight saving state, not that of the stamp's date, just as FileTimeToStamp
// does in the other direction.
bool DiskFile::SetTimes(const FileStamp& stamp, bool creation, bool lastWrite) {
  if (!handle) return false;
  uint64_t local = 0;
  if (!StampToFileTime(stamp, local)) return false;
  FILETIME localTime, universalTime;
  localTime.dwLowDateTime = static_cast<DWORD>(local);
  localTime.dwHighDateTime = static_cast<DWORD>(local >> 32);
  if (!LocalFileTimeToFileTime(&localTime, &universalTime)) return false;
  return SetFileTime(handle, creation ? &universalTime : nullptr, nullptr,
                     lastWrite ? &universalTime : nullptr) != 0;
}
