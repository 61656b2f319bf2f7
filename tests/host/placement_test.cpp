// tests/host/placement_test.cpp: the existence modes and the date and version rules against what
// is on disk, with the log line, the removal record and existed-before of each outcome.
#include "install/placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The default stamp that Entry gives a file. kOlder lies before it and kNewer after it, so a case
// picks the side of the date rule by choosing which stamp goes on disk.
const FileStamp kStamp = {2024, 5, 31, 18, 30, 0};
const FileStamp kOlder = {2023, 1, 2, 3, 4, 5};
const FileStamp kNewer = {2025, 1, 2, 3, 4, 5};
// The same day as kStamp, but with -1 where the hour goes, which marks a stamp without a time of
// day.
const FileStamp kNoTime = {2024, 5, 31, -1, 0, 0};

// The caption doubles as version text for the versioned kinds, while for kind 4 it can be a plain
// name such as "Acme Sans".
FileEntry Entry(uint32_t kind, uint32_t flags, const char* caption = "",
                const FileStamp& stamp = kStamp) {
  FileEntry entry;
  entry.FileName = "file.dll";
  entry.Kind = kind;
  entry.Flags = flags;
  entry.Caption = caption;
  entry.Stamp = stamp;
  return entry;
}

// Sets lastWriteKnown as well as exists, since a date is only compared when it is known. A default
// ExistingFile serves as the absent file, and an empty version means the file on disk has none.
ExistingFile OnDisk(const FileStamp& lastWrite, const char* version = "") {
  ExistingFile existing;
  existing.exists = true;
  existing.lastWriteKnown = true;
  existing.lastWrite = lastWrite;
  existing.versionText = version;
  return existing;
}

// logLine may be null, and a std::string must not be built from null, so "-" means that no line is
// logged.
std::string Line(const PlacementOutcome& outcome) {
  return outcome.logLine ? outcome.logLine : "-";
}

// One row holds the two inputs, then the expected outcome. The expected line is compared as text,
// not by pointer, because Line returns a std::string.
struct Case {
  const char* what;
  FileEntry entry;
  ExistingFile existing;
  bool place;
  bool existedBefore;
  bool recordRemoval;
  const char* line;
};

// The expectations do not stop the test, so one run shows each wrong field of each case. The
// failures are all reported from here, which is why every one prints c.what.
void Check(const Case& c) {
  PlacementOutcome outcome = DecidePlacement(c.entry, c.existing);
  EXPECT_EQ(outcome.place, c.place) << c.what;
  EXPECT_EQ(outcome.existedBefore, c.existedBefore) << c.what;
  EXPECT_EQ(outcome.recordRemoval, c.recordRemoval) << c.what;
  EXPECT_EQ(Line(outcome), c.line) << c.what;
}

// With kinds 0, 5 and 9 existedBefore stays false even when the file is present, because the mode
// alone decides. A kind 9 file kept by kPlaceIfMissing is still recorded for removal, while the
// permanent and shared ones are not. The last row shows that kPlaceIfExists only lets a shared
// file through to the date rule: kOlder on disk loses to kStamp, so the file is placed and logged
// as out of date.
TEST(Placement, ExistenceModes) {
  ExistingFile absent;
  ExistingFile present = OnDisk(kOlder);
  Case cases[] = {
      {"always, absent", Entry(0, kPlaceAlways), absent, true, false, false, "-"},
      {"always, present", Entry(0, kPlaceAlways), present, true, false, false, "-"},
      {"never, absent", Entry(0, kPlaceNever), absent, false, false, false, "-"},
      {"never, present", Entry(1, kPlaceNever), present, false, false, false, "-"},
      {"if exists, absent", Entry(0, kPlaceIfExists), absent, false, false, false, "-"},
      {"if exists, present", Entry(5, kPlaceIfExists), present, true, false, false, "-"},
      {"if missing, absent", Entry(0, kPlaceIfMissing), absent, true, false, false, "-"},
      {"if missing, present: recorded", Entry(9, kPlaceIfMissing), present, false, false, true,
       "-"},
      {"if missing, present, permanent", Entry(0, kPlaceIfMissing | kPermanent), present, false,
       false, false, "-"},
      {"if missing, present, shared kind", Entry(1, kPlaceIfMissing), present, false, false,
       false, "-"},
      {"if exists, present, shared: date rule", Entry(1, kPlaceIfExists), present, true, true,
       false, kOutOfDateLine},
  };
  for (const Case& c : cases) Check(c);
}

// The file is placed only when its stamp is later than the one on disk, so equal times keep the
// old file. When either side lacks a usable time there is nothing to compare and the file is
// placed, even over kNewer. With no file on disk nothing is logged.
TEST(Placement, SharedAndFontFilesFollowTheDate) {
  ExistingFile unknownTime = OnDisk(kNewer);
  // The date left in place is kNewer, which would keep the file if it were read. The case
  // therefore passes only if the unknown flag overrides the date.
  unknownTime.lastWriteKnown = false;
  Case cases[] = {
      {"older on disk", Entry(1, 0), OnDisk(kOlder), true, true, false, kOutOfDateLine},
      {"same time on disk", Entry(4, 0), OnDisk(kStamp), false, true, false, kUpToDateLine},
      {"newer on disk", Entry(1, 0), OnDisk(kNewer), false, true, false, kUpToDateLine},
      {"stamp without a time", Entry(1, 0, "", kNoTime), OnDisk(kNewer), true, true, false,
       kOutOfDateLine},
      {"time on disk unreadable", Entry(4, 0), unknownTime, true, true, false, kOutOfDateLine},
      {"absent", Entry(4, 0), ExistingFile(), true, false, false, "-"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Placement, SystemAndVersionedFilesFollowVersionThenDate) {
  const char* onDisk5021 = "0000000005.0000000000.0000000002.0000000001";  // '5,0,2,1' tidied
  Case cases[] = {
      {"kind 6, same version in other spelling", Entry(6, 0, "5.0.2.1", kNewer),
       OnDisk(kOlder, onDisk5021), false, true, false, kVersionNotNewerLine},
      {"kind 9, older version: kept and recorded", Entry(9, 0, "5.0.1", kNewer),
       OnDisk(kOlder, onDisk5021), false, true, true, kVersionNotNewerLine},
      {"kind 9 permanent: kept, not recorded", Entry(9, kPermanent, "5.0.1", kNewer),
       OnDisk(kOlder, onDisk5021), false, true, false, kVersionNotNewerLine},
      {"kind 9, newer version but older stamp", Entry(9, 0, "5.0.2.2", kOlder),
       OnDisk(kStamp, onDisk5021), false, true, true, kDateNotNewerLine},
      {"kind 7, newer version, equal date", Entry(7, 0, "6.0", kStamp),
       OnDisk(kStamp, onDisk5021), false, true, false, kDateNotNewerLine},
      {"kind 8, newer version and date", Entry(8, 0, "6.0", kNewer), OnDisk(kStamp, onDisk5021),
       true, true, false, kOutOfDateLine},
      {"kind 6, no version on disk, newer date", Entry(6, 0, "1.0", kNewer), OnDisk(kStamp),
       true, true, false, kOutOfDateLine},
      {"kind 6, no caption, older date", Entry(6, 0, "", kOlder), OnDisk(kStamp, onDisk5021),
       false, true, false, kDateNotNewerLine},
      {"kind 9, suffix letter makes it newer", Entry(9, 0, "5.0.2.1b", kNewer),
       OnDisk(kStamp, "0000000005.0000000000.0000000002.000000001A"), true, true, false,
       kOutOfDateLine},
      {"kind 0 is never compared", Entry(0, 0, "1.0", kOlder), OnDisk(kNewer, onDisk5021), true,
       false, false, "-"},
  };
  for (const Case& c : cases) Check(c);
}

// A caption of blanks counts as no version, and the caption of a kind 4 file is not taken for one.
TEST(Placement, OnlyVersionedKindsWithACaptionReadTheVersion) {
  EXPECT_TRUE(NeedsVersionText(Entry(6, 0, "1.0")));
  EXPECT_TRUE(NeedsVersionText(Entry(9, 0, "1.0")));
  EXPECT_FALSE(NeedsVersionText(Entry(9, 0, "  ")));
  EXPECT_FALSE(NeedsVersionText(Entry(0, 0, "1.0")));
  EXPECT_FALSE(NeedsVersionText(Entry(4, 0, "Acme Sans")));
}

// The destination is looked at only when the outcome could differ: the decisions without it are
// the same whether a file is there or not.
TEST(Placement, DestinationIsExaminedWhereTheOutcomeCanDiffer) {
  const uint32_t modes[] = {kPlaceAlways, kPlaceNever, kPlaceIfExists, kPlaceIfMissing};
  for (uint32_t kind = 0; kind <= kLastFileKind; ++kind) {
    for (uint32_t mode : modes) {
      FileEntry entry = Entry(kind, mode, "1.0");
      // Only a false answer makes a promise, so only those combinations are compared.
      if (DependsOnDestination(entry)) continue;
      PlacementOutcome absent = DecidePlacement(entry, ExistingFile());
      // Newer than the entry by both date and version "9.0" against "1.0", so a comparison made by
      // mistake would keep the file and differ from the absent case.
      PlacementOutcome present = DecidePlacement(entry, OnDisk(kNewer, "9.0"));
      std::string what = "kind " + std::to_string(kind) + ", mode " + std::to_string(mode);
      EXPECT_EQ(absent.place, present.place) << what;
      EXPECT_EQ(absent.existedBefore, present.existedBefore) << what;
      EXPECT_EQ(absent.recordRemoval, present.recordRemoval) << what;
      EXPECT_EQ(Line(absent), Line(present)) << what;
    }
  }
  // Fixed answers in both directions. Without the false ones, a function that returned true
  // throughout would skip every combination above and still pass.
  EXPECT_TRUE(DependsOnDestination(Entry(9, kPlaceAlways)));
  EXPECT_TRUE(DependsOnDestination(Entry(0, kPlaceIfMissing)));
  EXPECT_FALSE(DependsOnDestination(Entry(0, kPlaceAlways | kPermanent)));
  EXPECT_FALSE(DependsOnDestination(Entry(5, kPlaceAlways)));
}

}  // namespace
