// builder/path_facts_win32.cpp: the attributes tell a link (a reparse point) from what it leads
// to; the facts of a file come from opening it, so a link to a file gives its target's.
#include "builder/path_facts.h"

#include <windows.h>

namespace {

// FILETIME ticks (100 ns since 1601) as whole seconds since 1970, rounded down as the host's are.
int64_t UnixSeconds(const FILETIME& time) {
  const int64_t kTicksPerSecond = 10000000;
  const int64_t kTicksTo1970 = 116444736000000000LL;
  int64_t ticks = (static_cast<int64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime) - kTicksTo1970;
  return ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

}  // namespace

PathFacts FactsOfPath(const std::string& path) {
  PathFacts facts;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return facts;
  bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE && link) return facts;  // a link that leads nowhere
  BY_HANDLE_FILE_INFORMATION information;
  bool known = file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK &&
               GetFileInformationByHandle(file, &information);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!known) {
    facts.kind = PathKind::kOther;
    return facts;
  }
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    facts.kind = link ? PathKind::kFolderLink : PathKind::kFolder;
    return facts;
  }
  facts.kind = PathKind::kFile;
  facts.size = static_cast<uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
  facts.modified = UnixSeconds(information.ftLastWriteTime);
  return facts;
}
