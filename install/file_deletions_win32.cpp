// install/file_deletions_win32.cpp: RunFileDeletions: the matching files on disk and their
// deletion.
#include "install/file_deletions.h"

#include <windows.h>

#include "archive/install_settings.h"
#include "core/directories.h"
#include "core/fatal.h"
#include "core/file_attributes.h"
#include "core/file_finder.h"
#include "core/file_removal.h"
#include "core/hash_table.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "install/install_log.h"
#include "install/path_variables.h"
#include "process/process_state.h"

namespace {

const uint32_t kProtectionAttributes = 0x7;  // read-only, hidden, system
const int32_t kMatchBuckets = 1021;

// The matching paths in the order first found, each kept once (compared ignoring case).
class MatchList {
 public:
  MatchList() : seen(kMatchBuckets) {}
  void Add(const String& path) {
    String key = path;
    key.Uppercase();
    if (seen.Insert(key, true)) paths.Append(path);
  }
  const Vector<String>& Paths() const { return paths; }

 private:
  TextSet seen;
  Vector<String> paths;
};

bool IsDirectory(const FileInfo& info) { return (info.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// A folder whose files lie below it: a junction or symbolic link leads out of the tree (or back
// up it), so it is not descended into.
bool IsRealFolder(const FileInfo& info) {
  return (info.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
         FILE_ATTRIBUTE_DIRECTORY;
}

// The files of `directory` that match `name`, then, with `subdirectories`, those below it, folder
// after folder as a depth-first walk meets them; a list of folders still to visit, so that a deep
// tree cannot exhaust the stack.
void CollectMatches(const String& directory, const String& name, bool subdirectories,
                    MatchList& matches) {
  Vector<String> pending;
  pending.Append(directory);
  FileFinder finder;
  FileInfo info;
  while (pending.Count() > 0) {
    String folder = pending[pending.Count() - 1];
    pending.RemoveRange(pending.Count() - 1, 1);
    for (bool found = finder.FindFirst(JoinPath(folder, name), &info); found;
         found = finder.FindNext(&info)) {
      if (!IsDirectory(info)) matches.Add(JoinPath(folder, info.name));
    }
    if (!subdirectories) continue;
    Vector<String> below;
    for (bool found = finder.FindFirst(JoinPath(folder, "*.*"), &info); found;
         found = finder.FindNext(&info)) {
      if (IsRealFolder(info)) below.Append(JoinPath(folder, info.name));
    }
    for (int32_t i = below.Count() - 1; i >= 0; --i) pending.Append(below[i]);
  }
}

void DeleteLater(const String& path, const String& reason) {
  InstallLogText.AppendFormat(kDeleteAtRestartLine, path.Text(), reason.Text());
  if (RemoveFile(path, kRemoveAtRestart)) {
    Settings.ProductFlags.Set(kFlagRestartRequired);
    return;
  }
  ErrorReport.AppendFormat(kRegisterDeletionFailed, path.Text(), LastErrorText().Text());
}

void DeleteIfMeant(const FileDeletion& record, const String& path) {
  FileInfo info;
  if (!FileFinder().GetInfo(path, &info)) return;
  DeletionVerdict verdict = JudgeDeletion(record, info.lastWrite, info.size);
  if (verdict == kBadConditionValue) CorruptArchive(kCodeBadDeletionDate);
  if (verdict == kKeepFile) return;
  ClearAttributes(path, kProtectionAttributes);
  if (RemoveFile(path, 0)) {
    InstallLogText.AppendFormat(kDeletedLine, path.Text());
    return;
  }
  String reason = LastErrorText();
  if (record.DeletionFlags & kDeleteAtRestart) {
    DeleteLater(path, reason);
    return;
  }
  InstallLogText.AppendFormat(kDeleteFailedLine, path.Text(), reason.Text());
}

// The lines of `spec` without those naming an empty folder variable, which are logged: without
// its folder a pattern would reach the drive's root or the current directory.
String LinesWithFolders(const String& spec) {
  String kept;
  String rest = spec;
  while (!rest.IsEmpty()) {
    String line = rest.PopLine();
    if (NamesEmptyPathVariable(line)) {
      line.Trim();
      InstallLogText.AppendFormat(kDeletionSkippedLine, line.Text(), kEmptyVariableReason);
      continue;
    }
    kept += line;
    kept += "\r\n";
  }
  return kept;
}

void RunDeletion(const FileDeletion& record) {
  String spec = LinesWithFolders(record.FileSpec);
  ExpandPathVariables(spec);
  Vector<DeletionPattern> patterns;
  ParseDeletionSpec(spec, Process.InstallDir, CurrentDirectory(), patterns);
  MatchList matches;
  for (int32_t i = 0; i < patterns.Count(); ++i) {
    const String& pattern = patterns[i].pattern;
    if (!IsAbsolute(pattern)) {
      InstallLogText.AppendFormat(kDeletionSkippedLine, pattern.Text(), kNotAbsoluteReason);
      continue;
    }
    CollectMatches(DirectoryOf(pattern), NameOf(pattern), patterns[i].subdirectories, matches);
  }
  for (int32_t i = 0; i < matches.Paths().Count(); ++i) DeleteIfMeant(record, matches.Paths()[i]);
}

}  // namespace

void RunFileDeletions() {
  const Vector<FileDeletion>& records = Settings.FileDeletions;
  for (int32_t i = 0; i < records.Count(); ++i) RunDeletion(records[i]);
}
