// install/placement.cpp: the placement rules on what is known of the destination.
#include "install/placement.h"

#include "core/file_version.h"

// Each text starts with a space and ends with CR LF because PlacementDecision appends it straight
// after the destination path.
const char kOutOfDateLine[] = " is out of date and will be replaced.\r\n";
const char kUpToDateLine[] = " is up to date.\r\n";
const char kDateNotNewerLine[] = " was not installed because its date is not newer.\r\n";
const char kVersionNotNewerLine[] = " was not installed because its version is not newer.\r\n";

namespace {

// kInstallFolderVersioned belongs here and in HasVersionRules: an existing file of that kind can
// be kept by either path and still be recorded for removal.
bool IsInstallFolderKind(uint32_t kind) {
  return kind == kInstallFolder || kind == kInstallFolderStartup || kind == kInstallFolderVersioned;
}

bool HasDateRule(uint32_t kind) { return kind == kSharedFolder || kind == kFontsFolder; }

bool HasVersionRules(uint32_t kind) {
  return kind == kSystemFolder || kind == kSystemComServer || kind == kSystemTypeLibrary ||
         kind == kInstallFolderVersioned;
}

PlacementOutcome Skip(bool recordRemoval, const char* logLine) {
  PlacementOutcome outcome;
  outcome.recordRemoval = recordRemoval;
  outcome.logLine = logLine;
  return outcome;
}

PlacementOutcome Place(const char* logLine) {
  PlacementOutcome outcome;
  outcome.place = true;
  outcome.logLine = logLine;
  return outcome;
}

// Shared and font files: replaced unless the file on disk is at least as recent as the stamp.
PlacementOutcome DateRule(const FileEntry& entry, const ExistingFile& existing) {
  // Without a full stamp or a known last write there is nothing to compare, so the file is
  // replaced. Equal stamps compare as 0 and count as up to date.
  bool outOfDate = !entry.Stamp.HasDate() || !entry.Stamp.HasTime() || !existing.lastWriteKnown ||
                   CompareStamps(existing.lastWrite, entry.Stamp) < 0;
  return outOfDate ? Place(kOutOfDateLine) : Skip(false, kUpToDateLine);
}

// System and versioned files: a version that is not newer keeps the file, and so does a date that
// is not newer, even after a newer version.
PlacementOutcome VersionRules(const FileEntry& entry, const ExistingFile& existing) {
  // A kept system file is not recorded for removal, whatever its flags.
  bool recordKept = entry.Kind == kInstallFolderVersioned && !entry.Has(kPermanent);
  // A blank version on either side leaves the decision to the date. With caption 1.2 over 1.2 on
  // disk the file stays; 1.3 over 1.2 still has to pass the date test below.
  if (!entry.Caption.IsBlank() && !existing.versionText.IsBlank() &&
      CompareVersions(entry.Caption.Text(), existing.versionText.Text()) <= 0) {
    return Skip(recordKept, kVersionNotNewerLine);
  }
  // An unknown last write lets the file be placed; an equal one keeps what is on disk.
  if (existing.lastWriteKnown && CompareStamps(existing.lastWrite, entry.Stamp) >= 0) {
    return Skip(recordKept, kDateNotNewerLine);
  }
  return Place(kOutOfDateLine);
}

PlacementOutcome ExistingRules(const FileEntry& entry, const ExistingFile& existing) {
  if (!existing.exists) return Place(nullptr);
  if (HasDateRule(entry.Kind)) return DateRule(entry, existing);
  if (HasVersionRules(entry.Kind)) return VersionRules(entry, existing);
  return Place(nullptr);
}

}  // namespace

bool NeedsVersionText(const FileEntry& entry) {
  return HasVersionRules(entry.Kind) && !entry.Caption.IsBlank();
}

// When this is false, Examine reports the destination as missing without looking. DecidePlacement
// must therefore give such entries the same outcome either way, so a new rule for the plain kinds
// has to be reflected here.
bool DependsOnDestination(const FileEntry& entry) {
  bool plainKind = entry.Kind == kInstallFolder || entry.Kind == kInstallFolderStartup;
  return !plainKind || entry.ExistenceMode() != kPlaceAlways;
}

PlacementOutcome DecidePlacement(const FileEntry& entry, const ExistingFile& existing) {
  uint32_t mode = entry.ExistenceMode();
  if (mode == kPlaceNever) return Skip(false, nullptr);
  if (mode == kPlaceIfExists && !existing.exists) return Skip(false, nullptr);
  // Kept files are recorded here without a log line.
  if (mode == kPlaceIfMissing && existing.exists) {
    return Skip(!entry.Has(kPermanent) && IsInstallFolderKind(entry.Kind), nullptr);
  }
  PlacementOutcome outcome = ExistingRules(entry, existing);
  // Plain kinds stay false even when the file was found.
  outcome.existedBefore = existing.exists && !(entry.Kind == kInstallFolder ||
                                               entry.Kind == kInstallFolderStartup);
  return outcome;
}
