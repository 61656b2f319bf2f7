// install/replacement_staging_win32.cpp: the table of the run's staging folders, their buckets and
// their removal.
#include "install/replacement_staging.h"

#include <windows.h>

#include "core/file_removal.h"
#include "core/hash_table.h"
#include "core/path_text.h"
#include "core/vector.h"
#include "install/journal_writer.h"

namespace {

const int32_t kNameTries = 9;
const int32_t kIndexBuckets = 256;
const char kTemporaryName[] = "new";
// The longest path the ANSI calls take, and the longest folder CreateDirectoryA makes.
const int32_t kLongestPath = MAX_PATH - 1;
const int32_t kLongestFolder = MAX_PATH - 12;

struct StagingFolder {
  String path;           // empty: this folder has none
  int32_t bucket = -1;   // the bucket that takes the next backup
  int32_t used = kStagingBucketSize;  // backups in it
};

struct Staging {
  Vector<StagingFolder> folders;
  HashTable<int32_t, String> indexOf;  // the destination folder in capitals: its entry
  String lastKey;                      // the last folder asked for, and its entry
  int32_t lastEntry = 0;               // 1 + its index; 0: none (all zero: no start-up data)
};
Staging staging;

bool NameIsFree(const String& path) {
  return GetFileAttributesA(path.Text()) == INVALID_FILE_ATTRIBUTES &&
         GetLastError() == ERROR_FILE_NOT_FOUND;
}

// Makes the staging folder of `directory` under the first free name; empty when none is made.
String MakeStagingFolder(const String& directory) {
  for (int32_t n = 1; n <= kNameTries; ++n) {
    String name(kStagingFolderName);
    if (n > 1) name.AppendFormat("-%d", static_cast<int>(n));
    String folder = JoinPath(directory, name);
    if (folder.Length() > kLongestFolder) return String();
    // A name that is there is not the run's, whatever it holds: the next one is tried.
    if (!NameIsFree(folder)) continue;
    JournalStagingFolder(folder);
    if (CreateDirectoryA(folder.Text(), nullptr)) {
      SetFileAttributesA(folder.Text(), FILE_ATTRIBUTE_HIDDEN);
      return folder;
    }
    // Taken in the meantime, or no folder may be made here: the undo must leave it alone.
    JournalExistingFile(folder);
    if (GetLastError() != ERROR_ALREADY_EXISTS) return String();
  }
  return String();
}

StagingFolder& FolderOf(const String& path) {
  String key = DirectoryOf(path);
  key.Uppercase();
  if (staging.lastEntry > 0 && key.Equals(staging.lastKey)) {
    return staging.folders[staging.lastEntry - 1];
  }
  if (staging.indexOf.BucketCount() == 0) staging.indexOf.SetBucketCount(kIndexBuckets);
  int32_t* found = staging.indexOf.Find(key);
  int32_t index = found ? *found : -1;
  if (index < 0) {
    index = staging.folders.Count();
    StagingFolder folder;
    folder.path = MakeStagingFolder(DirectoryOf(path));
    staging.folders.Append(folder);
    staging.indexOf.Insert(key, index);
  }
  staging.lastKey = key;
  staging.lastEntry = index + 1;
  return staging.folders[index];
}

// A fresh backup name in the folder's current bucket, which is made when the last one is full.
bool NextBackupName(StagingFolder& folder, String& backup) {
  if (folder.used >= kStagingBucketSize) {
    String bucket = folder.path;
    bucket.AppendFormat("\\%d", static_cast<int>(folder.bucket + 1));
    if (bucket.Length() > kLongestFolder || !CreateDirectoryA(bucket.Text(), nullptr)) return false;
    ++folder.bucket;
    folder.used = 0;
  }
  backup = folder.path;
  backup.AppendFormat("\\%d\\%d", static_cast<int>(folder.bucket), static_cast<int>(folder.used));
  if (backup.Length() > kLongestPath) return false;
  ++folder.used;
  return true;
}

// Deletes one bucket's backups by their names (no search of the folder), then the bucket; false
// when something stays.
bool EmptyBucket(const StagingFolder& folder, int32_t bucket) {
  String bucketPath = folder.path;
  bucketPath.AppendFormat("\\%d", static_cast<int>(bucket));
  bool emptied = true;
  int32_t names = bucket < folder.bucket ? kStagingBucketSize : folder.used;
  for (int32_t k = 0; k < names; ++k) {
    String backup = bucketPath;
    backup.AppendFormat("\\%d", static_cast<int>(k));
    // A name whose replacement failed was never made.
    if (!DeleteFileA(backup.Text()) && GetLastError() != ERROR_FILE_NOT_FOUND) emptied = false;
  }
  return RemoveDirectoryA(bucketPath.Text()) && emptied;
}

// Each deletion waits for the system's answer: a few threads keep it busy, each taking the next
// bucket of the list.
const int32_t kDeletionThreads = 4;

struct BucketJob {
  int32_t folder;
  int32_t bucket;
  bool emptied;
};

struct Deletion {
  Vector<BucketJob> jobs;
  volatile LONG next;
};

DWORD WINAPI EmptyBuckets(void* parameter) {
  Deletion& deletion = *static_cast<Deletion*>(parameter);
  for (;;) {
    LONG job = InterlockedIncrement(&deletion.next) - 1;
    if (job >= deletion.jobs.Count()) return 0;
    BucketJob& bucket = deletion.jobs[job];
    bucket.emptied = EmptyBucket(staging.folders[bucket.folder], bucket.bucket);
  }
}

// Empties every bucket of every staging folder, on this thread and a few more.
void EmptyAllBuckets(Deletion& deletion) {
  for (int32_t f = 0; f < staging.folders.Count(); ++f) {
    for (int32_t b = 0; b <= staging.folders[f].bucket; ++b) {
      BucketJob job = {f, b, false};
      deletion.jobs.Append(job);
    }
  }
  deletion.next = 0;
  HANDLE threads[kDeletionThreads - 1];
  int32_t started = 0;
  for (; started < kDeletionThreads - 1 && started + 1 < deletion.jobs.Count(); ++started) {
    threads[started] = CreateThread(nullptr, 0, EmptyBuckets, &deletion, 0, nullptr);
    if (!threads[started]) break;
  }
  EmptyBuckets(&deletion);
  for (int32_t t = 0; t < started; ++t) {
    WaitForSingleObject(threads[t], INFINITE);
    CloseHandle(threads[t]);
  }
}

// The emptied folder goes; one that does not go so (a temporary left in it, a read-only backup, a
// bucket that stayed) goes through RemoveTree.
void RemoveStagingFolder(const String& path, bool emptied) {
  if (emptied && RemoveDirectoryA(path.Text())) return;
  RemoveTree(path, kRemoveLaterOnFailure);
}

}  // namespace

bool StagingNames(const String& path, String& temporary, String* backup) {
  StagingFolder& folder = FolderOf(path);
  if (folder.path.IsEmpty()) return false;
  JoinPathTo(temporary, folder.path, String(kTemporaryName));
  if (temporary.Length() > kLongestPath) return false;
  return !backup || NextBackupName(folder, *backup);
}

void RemoveStagingFolders() {
  Deletion deletion;
  EmptyAllBuckets(deletion);
  int32_t job = 0;
  for (int32_t f = 0; f < staging.folders.Count(); ++f) {
    bool emptied = true;
    for (; job < deletion.jobs.Count() && deletion.jobs[job].folder == f; ++job) {
      emptied = emptied && deletion.jobs[job].emptied;
    }
    if (!staging.folders[f].path.IsEmpty()) RemoveStagingFolder(staging.folders[f].path, emptied);
  }
  staging.folders.Clear();
  staging.indexOf.Clear();
  staging.lastKey.Clear();
  staging.lastEntry = 0;
}
