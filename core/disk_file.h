// core/disk_file.h: DiskFile, the handle through which every file is opened, read and written.
//
// A file is opened by a flag word (the k... constants below) and a failure to open is a numbered
// FileError (core/file_error.h). Block reads and writes return false and leave the reason in
// ErrorText(), which every failing operation sets and no success clears. Positions and sizes are
// signed 32-bit: files of 2 GiB or more are outside this class. Not copyable; the destructor
// closes.
#ifndef CORE_DISK_FILE_H
#define CORE_DISK_FILE_H

#include <stdint.h>

#include "core/byte_stream.h"
#include "core/file_error.h"
#include "core/stack.h"
#include "core/string.h"

struct FileStamp;

class DiskFile : public ByteSource, public ByteSink {
 public:
  // The open flag word. Bits 0x3 hold the disposition.
  static constexpr int32_t kOpenOrCreate = 0;      // open, or create when absent
  static constexpr int32_t kOpenExisting = 1;      // open an existing file only
  static constexpr int32_t kCreateNew = 2;         // create a new file only (fails when it exists)
  static constexpr int32_t kCreateAlways = 3;      // create, replacing any existing file
  static constexpr int32_t kDispositionMask = 0x3;
  static constexpr int32_t kNoRead = 0x8;
  static constexpr int32_t kNoWrite = 0x10;
  static constexpr int32_t kRequired = 0x20;       // OpenRequired: a failure ends the process
  static constexpr int32_t kShareRead = 0x100;     // others may read while it is open
  static constexpr int32_t kShareWrite = 0x200;    // others may write while it is open
  static constexpr int32_t kAppend = 0x400;        // move to the end after opening
  static constexpr int32_t kCloseAtOnce = 0x800;   // only test whether the file can be opened
  static constexpr int32_t kNoRetry = 0x1000;      // do not wait for a program that holds the file
  static constexpr int32_t kMovable = 0x2000;      // the handle may also rename the file
  static constexpr int32_t kTemporary = 0x20000000;  // a new file from TempFileName, not the name
  // Flag words in use.
  static constexpr int32_t kReadExisting = 0x111;  // 273: read an existing file, others may read
  static constexpr int32_t kProbeExisting = 0xB19; // 2841: existing only, no access, close at once
  static constexpr int32_t kSetTimes = 0x301;      // 769: existing, read and write, others may both
  // The normal file attribute, which every file is opened with unless the caller asks otherwise.
  static constexpr uint32_t kNormalAttribute = 0x80;
  // Attempts and pause when another program holds the file.
  static constexpr int32_t kOpenAttempts = 6;
  static constexpr int32_t kRetryPauseMs = 100;
  // Largest piece handed to the system in one write.
  static constexpr int32_t kWritePiece = 1048576;
  // What PopPosition returns when nothing is pushed.
  static constexpr int32_t kNoPosition = INT32_MIN;

  DiskFile();
  ~DiskFile();
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  // Closes, then opens `name` by `flags`. Returns kFileOpened or the reason it failed (the file is
  // then closed); the system's last error keeps the system's own reason.
  FileError Open(const String& name, int32_t flags, uint32_t attributes = kNormalAttribute);
  // Open; on failure ErrorText() becomes the code's text, and with kRequired the process ends with
  // "Failed to open required file:\r\n<path>\r\n\r\n<text>". Returns the code.
  FileError OpenRequired(const String& name, int32_t flags, uint32_t attributes = kNormalAttribute);
  // Closes the handle (safe when closed), forgets the pushed positions and the access rights.
  void Close();
  bool IsOpen() const { return handle != nullptr; }

  // Exactly `n` bytes. `n` 0 succeeds; false for `n` < 0, a null buffer, no read access, a closed
  // file, a system failure or fewer bytes than asked (the buffer's tail is then unspecified).
  bool ReadBlock(void* buffer, int32_t n);
  // All `n` bytes, in pieces of kWritePiece. `n` 0 succeeds; false for `n` < 0, no write access, a
  // closed file, a system failure or a piece written in part.
  bool WriteBlock(const void* buffer, int32_t n);
  // The stream faces: ReadBlock and WriteBlock.
  bool Read(void* buffer, int32_t n) override { return ReadBlock(buffer, n); }
  bool Write(const void* buffer, int32_t n) override { return WriteBlock(buffer, n); }
  // 0 <= Tell() < Size().
  bool HasMore() const override;

  // The current position, -1 when closed.
  int32_t Tell() const;
  // Moves to `pos` from the start / to `distance` bytes before the end (0: the end); false when
  // closed or refused.
  bool Seek(int32_t pos);
  bool SeekFromEnd(int32_t distance);
  // Saves Tell() on the positions stack (also when closed: -1).
  void PushPosition();
  // PushPosition, then Seek(pos) / SeekFromEnd(0); false when the move failed (the push stays).
  bool PushAndSeek(int32_t pos);
  bool PushAndSeekEnd();
  // Pops the last saved position and moves there; returns it, or kNoPosition without moving when
  // nothing is saved.
  int32_t PopPosition();
  // ReadBlock at `pos`; the current position is unchanged afterwards.
  bool ReadAt(int32_t pos, void* buffer, int32_t n);
  // The size by moving to the end and back; -1 when closed.
  int32_t Size() const;
  // Size() equals Tell() (true when closed).
  bool AtEnd() const;

  // The whole file into `out`: false when closed, when memory runs out or the read fails; an empty
  // file clears `out` and succeeds.
  bool ReadAll(String& out);
  // The `n` bytes at `pos` into `out`; false (out cleared) unless pos >= 0, n >= 0 and
  // pos + n <= Size() and the read succeeds.
  bool ReadRange(String& out, int32_t pos, int32_t n);
  // The last `n` bytes (`n` > 0), when the file holds at least that many; the position stays.
  bool ReadTail(void* buffer, int32_t n);
  // Reads single bytes into `out` (cleared first) until a zero byte (not stored) or the end; false
  // when closed or a read fails (`out` then holds what was read).
  bool ReadText(String& out);
  // Writes `text` at the end and returns to the previous position; a null text writes nothing.
  bool AppendText(const char* text);
  // Unless the file is empty or ends with CR or LF, AppendText("\r\n").
  bool EnsureFinalLineBreak();
  // Ends the file at the current position; false without write access or when closed.
  bool Truncate();
  // Flushes the system's buffers; false when closed or refused.
  bool Flush();
  // `stamp` is local time; stored as the creation time / (after a Flush) the last-write time. False
  // when closed, when the stamp does not convert or the system refuses.
  bool SetCreationTime(const FileStamp& stamp);
  bool SetWriteTime(const FileStamp& stamp);
  // Both times at once, without SetWriteTime's flush: for the handle that has just written the
  // whole file (a time set through a handle stays, whatever its pending writes do). False as above.
  bool SetStampTimes(const FileStamp& stamp);

  // The name actually opened (for kTemporary the temporary file's).
  const String& Path() const { return path; }
  const String& ErrorText() const { return errorText; }
  bool CanRead() const { return canRead; }
  bool CanWrite() const { return canWrite; }
  // The system's handle (null when closed), for a system call this class does not wrap.
  void* SystemHandle() const { return handle; }

 private:
  bool RawRead(void* buffer, int32_t n);
  // Sets the error text and returns false, the one line of each failure.
  bool Failed(const char* text);
  // Failed with the system's text of the last error.
  bool FailedWithLastError();
  bool SetTimes(const FileStamp& stamp, bool creation, bool lastWrite);
  FileError OpenFailure(uint32_t systemError, bool wantWrite) const;

  void* handle;
  String path;
  Stack<int32_t> positions;
  String errorText;
  bool canRead;
  bool canWrite;
};

#endif
