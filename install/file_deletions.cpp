// install/file_deletions.cpp: a deletion's file-specification lines and its conditions.
#include "install/file_deletions.h"

#include "core/date_reader.h"
#include "core/path_text.h"

// Turns a deletion's file specification into absolute wildcard patterns and decides from a file's
// date or size whether the record's condition lets it be deleted. Nothing is deleted here:
// RunFileDeletions drops lines that name an empty folder variable, expands the others, has
// ParseDeletionSpec split them, and asks JudgeDeletion about each file found. The message texts
// are kept here for that caller to fill in.
const char kDeletedLine[] = "Deleted file: %s\r\n";
const char kDeleteFailedLine[] = "Failed to delete file '%s': %s\r\n";
const char kDeleteAtRestartLine[] = "File '%s' will be deleted after rebooting: %s\r\n";
const char kRegisterDeletionFailed[] = "Failed to register '%s' for deletion: %s\r\n";
const char kDeletionSkippedLine[] = "Deletion '%s' skipped: %s\r\n";
const char kEmptyVariableReason[] = "a folder variable in it is empty";
const char kNotAbsoluteReason[] = "it is not an absolute path";

namespace {

const char kSubdirectoriesSuffix[] = " /s";

// JudgeDeletion picks the date or size test by range, so the three date values and the three size
// values must each stay consecutive.
enum Condition : uint8_t {
  kDateEqual = 1,
  kFileOlder = 2,
  kFileNewer = 3,
  kSizeEqual = 4,
  kSizeAtLeast = 5,
  kSizeAtMost = 6
};

// The base of a line without a directory of its own: InstallDir, absolute.
String AbsoluteInstallDir(const String& installDir, const String& currentDirectory) {
  String base = installDir;
  MakeAbsolute(base, currentDirectory.Text());
  return base;
}

// Takes the patterns out of `line`, which it uses up.
void AddLinePatterns(String& line, const String& base, Vector<DeletionPattern>& patterns) {
  bool wholeLine = line.StripSuffix(kSubdirectoriesSuffix);
  String lineDirectory;
  bool first = true;
  while (!line.IsEmpty()) {
    DeletionPattern pattern;
    pattern.pattern = line.TakeToken(';');
    pattern.pattern.Trim();
    pattern.subdirectories = pattern.pattern.StripSuffixNoCase(kSubdirectoriesSuffix) || wholeLine;
    pattern.pattern.Trim();
    if (pattern.pattern.IsEmpty()) continue;
    MakeAbsolute(pattern.pattern, first ? base.Text() : lineDirectory.Text());
    if (first) lineDirectory = DirectoryOf(pattern.pattern);
    first = false;
    patterns.Append(pattern);
  }
}

int Sign(int value) { return (value > 0) - (value < 0); }

DeletionVerdict JudgeDate(uint8_t condition, const String& value, const FileStamp& lastWrite) {
  DateTime limit;
  ParseDateTime(limit, value.Text(), false);
  if (!limit.IsDateValid()) return kBadConditionValue;
  DateTime written = StampToDateTime(lastWrite);
  // Without a valid time only the days are compared, so a file written at any hour of the limit's
  // day counts as equal, neither older nor newer.
  int order = Sign(limit.IsTimeValid() ? CompareDateTimes(written, limit)
                                       : CompareDates(written, limit));
  int wanted = condition == kDateEqual ? 0 : condition == kFileOlder ? -1 : 1;
  return order == wanted ? kDeleteFile : kKeepFile;
}

DeletionVerdict JudgeSize(uint8_t condition, const String& value, uint64_t size) {
  // Read as 64 bits: the file sizes compared are 64-bit, and a 32-bit read would wrap 4 GiB to 0.
  int32_t pos = value.FindNumber(0);
  // A value without a number gives limit 0: "at least" then matches files of any size, "equal" and
  // "at most" only empty ones.
  int64_t limit = pos < 0 ? 0 : TextToInt64(value.Text() + pos);
  int64_t actual = static_cast<int64_t>(size);
  bool match = condition == kSizeEqual     ? actual == limit
               : condition == kSizeAtLeast ? actual >= limit
                                           : actual <= limit;
  return match ? kDeleteFile : kKeepFile;
}

}  // namespace

void ParseDeletionSpec(const String& spec, const String& installDir,
                       const String& currentDirectory, Vector<DeletionPattern>& patterns) {
  String base = AbsoluteInstallDir(installDir, currentDirectory);
  String rest = spec;
  while (!rest.IsEmpty()) {
    String line = rest.PopLine();
    // Trimmed before the split, because a blank after " /s" would hide the suffix.
    line.Trim();
    AddLinePatterns(line, base, patterns);
  }
}

DeletionVerdict JudgeDeletion(const FileDeletion& record, const FileStamp& lastWrite,
                              uint64_t size) {
  uint8_t condition = record.Condition;
  if (condition >= kDateEqual && condition <= kFileNewer) {
    return JudgeDate(condition, record.ConditionValue, lastWrite);
  }
  if (condition >= kSizeEqual && condition <= kSizeAtMost) {
    return JudgeSize(condition, record.ConditionValue, size);
  }
  return kDeleteFile;
}
