// core/file_finder.h: enumeration of directory entries (FileFinder) and the description of one
// entry (FileInfo), with the age queries built on it.
//
// Entries whose names are not valid names (IsValidEntryName, core/path_text.h) are skipped, so "."
// and ".." never appear. Times are local.
#ifndef CORE_FILE_FINDER_H
#define CORE_FILE_FINDER_H

#include <stdint.h>

#include "core/date_time.h"
#include "core/string.h"

struct FileInfo {
  FileStamp lastAccess = NoStamp();
  uint32_t attributes = 0;
  FileStamp lastWrite = NoStamp();
  FileStamp creation = NoStamp();
  String name;
  String shortName;   // the 8.3 alternative name; may be empty
  uint64_t size = 0;
};

class FileFinder {
 public:
  FileFinder() : handle(nullptr) {}
  ~FileFinder() { Close(); }
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  // Ends any enumeration, remembers DirectoryOf(pattern) and starts enumerating `pattern` with the
  // system's wildcard rules; fills `info` (when not null) from the first valid entry. False (and
  // idle) when there is none.
  bool FindFirst(const String& pattern, FileInfo* info);
  // The next valid entry; at the end the enumeration is closed and the result is false.
  bool FindNext(FileInfo* info);
  // Ends the enumeration (safe when idle).
  void Close();
  // The FileInfo of one path: FindFirst, then Close. False when it cannot be read.
  bool GetInfo(const String& path, FileInfo* info);
  // The directory part of the pattern that started the enumeration.
  const String& Directory() const { return directory; }

 private:
  void* handle;
  String directory;
};

// True when `when` has no date or no time, when the FileInfo of `path` cannot be read, or when its
// last write is earlier than `when`.
bool IsFileOlderThan(const String& path, const FileStamp& when);

// Orders two paths by the last-write time of their files (CompareStamps), oldest first / newest
// first: the comparison functions for sorting a container of paths by age.
int CompareFileAgeAscending(const String& left, const String& right);
int CompareFileAgeDescending(const String& left, const String& right);

#endif
