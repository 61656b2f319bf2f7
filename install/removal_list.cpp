// install/removal_list.cpp: the removal list and its set of upper-cased directory and key paths.
#include "install/removal_list.h"

#include <stdint.h>

#include "core/hash_table.h"

String UninstallList;

namespace {

const int32_t kMinimumPathLength = 4;
const int32_t kSetBuckets = 509;

// Upper-cased directory and class-key paths already in UninstallList; buckets made on first use.
TextSet listedPaths;

TextSet& ListedPaths() {
  if (listedPaths.BucketCount() == 0) listedPaths.SetBucketCount(kSetBuckets);
  return listedPaths;
}

const char* MarkerOf(RemovalKind kind) {
  if (kind == kRemoveDirectory) return "~";
  if (kind == kRemoveClassKey) return "!";
  return "";
}

}  // namespace

bool AddRemovalEntry(const String& path, RemovalKind kind) {
  if (path.Length() < kMinimumPathLength) return false;
  if (kind != kRemoveFile) {
    String key(path);
    key.Uppercase();
    if (!ListedPaths().Insert(key, true)) return false;
  }
  UninstallList.Append(MarkerOf(kind));
  UninstallList.Append(path);
  UninstallList.Append("\r\n");
  return true;
}

void ClearRemovalList() {
  UninstallList.Clear();
  ListedPaths().Clear();
}
