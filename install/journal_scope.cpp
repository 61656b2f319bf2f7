// install/journal_scope.cpp: the soundness of a journal's paths, numbers, data and records.
#include "install/journal_scope.h"

#include "core/path_text.h"

namespace {

const int32_t kMaxPathLength = 259;  // the ANSI calls' limit, without the final null
const char* const kRegistryRoots[] = {"HKLM", "HKCU", "HKCR", "HKU"};
const char* const kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
const char kCommitText[] = "complete";

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

bool IsControl(char ch) { return static_cast<unsigned char>(ch) < 32; }

bool HasControl(const String& text) {
  for (int32_t i = 0; i < text.Length(); ++i) {
    if (IsControl(text.CharAt(i))) return true;
  }
  return false;
}

// A name that stands for a device wherever it appears, with or without an extension.
bool IsDeviceName(const String& name) {
  int32_t dot = name.FindChar('.');
  String stem = name.Substring(0, dot < 0 ? name.Length() : dot);
  stem.Uppercase();
  for (const char* device : kDeviceNames) {
    if (stem.Equals(String(device))) return true;
  }
  if (stem.Length() != 4 || !(stem.StartsWith("COM") || stem.StartsWith("LPT"))) return false;
  return stem.CharAt(3) >= '1' && stem.CharAt(3) <= '9';
}

// A name Windows holds as written: not empty, not "." or "..", no final dot or space, no device.
bool SoundName(const String& name) {
  if (name.IsEmpty() || name.LastIs('.') || name.LastIs(' ')) return false;
  return !IsDeviceName(name);
}

// The names below the root ("C:\" or "\\server\share\") of a path that is whole, else -1.
int32_t NamesBelowRoot(const String& path) {
  int32_t n = path.Length();
  if (n < 3 || n > kMaxPathLength) return -1;
  for (int32_t i = 0; i < n; ++i) {
    char ch = path.CharAt(i);
    if (IsControl(ch) || String("/<>\"|?*").ContainsChar(ch)) return -1;
    if (ch == ':' && i != 1) return -1;
  }
  int32_t start;
  if (IsLetter(path.CharAt(0)) && path.CharAt(1) == ':' && path.CharAt(2) == '\\') {
    start = 3;
  } else if (path.StartsWith("\\\\")) {
    // The server's and the share's names are the root.
    int32_t server = path.FindChar('\\', 2);
    if (server < 0 || !SoundName(path.Substring(2, server - 2))) return -1;
    int32_t share = path.FindChar('\\', server + 1);
    int32_t shareEnd = share < 0 ? n : share;
    if (!SoundName(path.Substring(server + 1, shareEnd - server - 1))) return -1;
    if (share < 0) return 0;
    start = share + 1;
  } else {
    return -1;
  }
  int32_t names = 0;
  while (start < n) {
    int32_t end = path.FindChar('\\', start);
    if (end < 0) end = n;
    if (!SoundName(path.Substring(start, end - start))) return -1;
    ++names;
    start = end + 1;
  }
  return names;
}

bool WholeHex(const String& text) {
  if (text.Length() % 2 != 0) return false;
  for (int32_t i = 0; i < text.Length(); ++i) {
    char ch = text.CharAt(i);
    bool digit = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
    if (!digit) return false;
  }
  return true;
}

// A backup's or temporary's path: in the file's folder or below it, and not the file itself.
bool BesideFile(const String& companion, const String& path) {
  return SoundJournalPath(companion) && !SamePath(companion, path) &&
         PathInside(companion, DirectoryOf(path));
}

// A restart's replacement goes with its temporary, made in the temporary folder or beside the file.
bool SoundStaged(const String& temporary, const String& path, const JournalScope& scope) {
  if (!SoundJournalPath(path) || !SoundJournalPath(temporary)) return false;
  if (BesideFile(temporary, path)) return true;
  const String& folder = scope.temporaryFolder;
  return !folder.IsEmpty() && SamePath(DirectoryOf(temporary), folder);
}

bool SoundValue(const JournalRecord& record) {
  if (!SoundRegistryPath(record.fields[0]) || HasControl(record.fields[1])) return false;
  uint32_t type = 0;
  if (record.fields[2].Equals(String(kJournalAbsent))) return record.fields[3].IsEmpty();
  return JournalNumber(record.fields[2], type) && WholeHex(record.fields[3]);
}

// A created directory goes whole: never a root, never one that holds the journal.
bool SoundCreatedDirectory(const String& directory, const String& journalFolder) {
  if (!SoundJournalPath(directory)) return false;
  return journalFolder.IsEmpty() || !PathInside(journalFolder, directory);
}

// The fields each kind's line holds; 0 for a kind that is not read.
int32_t FieldsOfKind(char kind) {
  switch (kind) {
    case kJournalDirectory:
    case kJournalFile:
    case kJournalExisting:
    case kJournalFont:
    case kJournalKey:
    case kJournalServer:
    case kJournalTypeLibrary:
    case kJournalCommit:
      return 1;
    case kJournalStaged:
    case kJournalKeptCopy:
    case kJournalAttributes:
    case kJournalAccess:
      return 2;
    case kJournalReplaced:
      return 3;
    case kJournalValue:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

bool SoundJournalPath(const String& path) { return NamesBelowRoot(path) > 0; }

bool SoundRegistryPath(const String& key) {
  if (HasControl(key)) return false;
  for (const char* root : kRegistryRoots) {
    int32_t n = static_cast<int32_t>(String(root).Length());
    if (!key.StartsWith(root) || key.CharAt(n) != '\\') continue;
    int32_t start = n + 1;
    if (start >= key.Length()) return false;
    while (start <= key.Length()) {
      int32_t end = key.FindChar('\\', start);
      if (end < 0) end = key.Length();
      if (end == start) return false;  // an empty name, or a final backslash
      start = end + 1;
    }
    return true;
  }
  return false;
}

bool JournalNumber(const String& text, uint32_t& value) {
  if (text.IsEmpty() || text.Length() > 10) return false;
  uint64_t number = 0;
  for (int32_t i = 0; i < text.Length(); ++i) {
    char ch = text.CharAt(i);
    if (ch < '0' || ch > '9') return false;
    number = number * 10 + static_cast<uint64_t>(ch - '0');
  }
  if (number > 0xFFFFFFFFu) return false;
  value = static_cast<uint32_t>(number);
  return true;
}

bool SoundJournalRecord(const JournalRecord& record, const JournalScope& scope) {
  const String& journalFolder = scope.folder;
  int32_t fields = FieldsOfKind(record.kind);
  if (fields == 0 || record.count != fields) return false;
  const String& first = record.fields[0];
  uint32_t number = 0;
  switch (record.kind) {
    case kJournalDirectory:
      return SoundCreatedDirectory(first, journalFolder);
    case kJournalFile:
    case kJournalExisting:
    case kJournalServer:
    case kJournalTypeLibrary:
      return SoundJournalPath(first);
    case kJournalReplaced:
      return SoundJournalPath(first) && BesideFile(record.fields[1], first) &&
             BesideFile(record.fields[2], first);
    case kJournalStaged:
      return SoundStaged(first, record.fields[1], scope);
    case kJournalFont:
      // A font's file is named whole, or by its name alone in the system's font folder.
      return SoundJournalPath(first) || (SoundName(first) && !first.ContainsChar('\\') &&
                                         !first.ContainsChar(':') && !HasControl(first));
    case kJournalValue:
      return SoundValue(record);
    case kJournalKey:
      return SoundRegistryPath(first);
    case kJournalKeptCopy:
      return SoundJournalPath(first) && SoundJournalPath(record.fields[1]) &&
             !journalFolder.IsEmpty() && !SamePath(record.fields[1], journalFolder) &&
             PathInside(record.fields[1], journalFolder);
    case kJournalAttributes:
      return SoundJournalPath(first) && JournalNumber(record.fields[1], number);
    case kJournalAccess:
      return SoundJournalPath(first) && !record.fields[1].IsEmpty() && WholeHex(record.fields[1]);
    case kJournalCommit:
      return first.Equals(String(kCommitText));
    default:
      return false;
  }
}

Vector<JournalRecord> SoundJournalRecords(const Vector<JournalRecord>& records,
                                          const JournalScope& scope, int32_t& dropped) {
  Vector<JournalRecord> sound;
  dropped = 0;
  for (int32_t i = 0; i < records.Count(); ++i) {
    const JournalRecord& record = records[i];
    if (!SoundJournalRecord(record, scope)) {
      ++dropped;
      continue;
    }
    sound.Append(record);
    if (record.kind == kJournalCommit) {
      dropped += records.Count() - i - 1;
      break;
    }
  }
  return sound;
}
