// tests/host/settings_checks_test.cpp: each check of the settings reader with its code, on blocks
// the builder wrote and a test then damaged in one place (and keyed again, so the checksum holds).
#include <gtest/gtest.h>

#include <functional>

#include "archive/settings_format.h"
#include "tests/host/settings_test_util.h"

namespace {

// Marker texts that locate the field after them.
SettingsModel MarkedModel() {
  // OffsetAfter gives the position behind a marker and its terminating zero, where the next field
  // begins. Each marker therefore has to occur once in the block, and the fields named here must
  // keep their order.
  SettingsModel model = MinimalModel();
  model.TaskbarText = "@TASKBAR@";       // then ProgressPosition, MinimumStepTime
  model.ProductRegistry = "@REGISTRY@";  // then BitmapSize, StretchMode, the licence page count
  model.UninstallSubdir = "@SUBDIR@";    // then VolumeBaseName
  model.VolumeBaseName = "V";
  model.TitleFont = "@FONT@";                     // then TopColor, BottomColor, the bitmap's length
  model.LicensePages = {"@LICENCE@"};             // then the read-me page count
  model.UninstallValues = {{"n", 1, "@VALUE@"}};  // then LanguageCount, MessageCount
  return model;
}

// The change is made in place and may alter the length of the block. The code is what ParseBlock
// has to return for the damaged block.
struct Damage {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> apply;
  int32_t code;
};

TEST(SettingsChecks, EachDamageEndsWithItsCode) {
  // The added offsets skip fields behind the marker: +4 passes ProgressPosition, +8 passes
  // BitmapSize and StretchMode, or the two colours. LanguageCount is a single byte, so
  // MessageCount starts at +1. Most values lie one past their limit. The page count with its top
  // bit set would be negative as a signed number and slip under a check for more than 20.
  const Damage kDamages[] = {
      {"step time 10000",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@TASKBAR@") + 4, 10000); }, 19},
      {"bitmap size 101",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@REGISTRY@"), 101); }, 39},
      {"21 licence pages",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@REGISTRY@") + 8, 21); }, 24},
      {"a licence page count with its top bit",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@REGISTRY@") + 8, 0x80000001u); },
       24},
      {"21 read-me pages",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@LICENCE@"), 21); }, 26},
      {"blank volume name", [](std::vector<uint8_t>& b) { b.at(OffsetAfter(b, "@SUBDIR@")) = ' '; },
       21},
      {"empty volume name",
       [](std::vector<uint8_t>& b) {
         // Taking out the single letter leaves the terminating zero, so the name is stored but
         // empty and the fields behind it move up by one byte.
         b.erase(b.begin() + static_cast<long>(OffsetAfter(b, "@SUBDIR@")));
       },
       21},
      {"bitmap longer than the block",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@FONT@") + 8, 0xFFFFFFF0u); }, 87},
      {"10001 associations",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, kDeletionEndMark), 10001); }, 36},
      {"10001 extra shortcuts",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, kDeletionEndMark) + 4, 10001); }, 48},
      {"10001 uninstall values",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, kDeletionEndMark) + 8, 10001); }, 37},
      {"no language", [](std::vector<uint8_t>& b) { b.at(OffsetAfter(b, "@VALUE@")) = 0; }, 30},
      {"101 languages", [](std::vector<uint8_t>& b) { b.at(OffsetAfter(b, "@VALUE@")) = 101; }, 30},
      {"no message", [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@VALUE@") + 1, 0); },
       31},
      {"10001 messages",
       [](std::vector<uint8_t>& b) { PutU32(b, OffsetAfter(b, "@VALUE@") + 1, 10001); }, 31},
      {"wrong trailer", [](std::vector<uint8_t>& b) { b.back() ^= 1; }, 32},
      {"trailer missing", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); }, 32},
      {"ends inside the message table",
       [](std::vector<uint8_t>& b) { b.resize(OffsetAfter(b, "@VALUE@") + 40); }, 32},
      {"ends inside the language names",
       [](std::vector<uint8_t>& b) { b.resize(OffsetAfter(b, "@VALUE@") + 7); }, 32},
  };
  for (const Damage& damage : kDamages) {
    // A new block for each entry keeps one damage from hiding behind another, since the reader
    // stops at the first check that fails.
    std::vector<uint8_t> block = WriteSettingsBlock(MarkedModel());
    damage.apply(block);
    EXPECT_EQ(ParseBlock(block), damage.code) << damage.what;
  }
}

// Counterpart to the damages above: 9999, 100 and 20 are the last accepted values, and page lists
// without entries are accepted too.
TEST(SettingsChecks, TheLimitsThemselvesPass) {
  SettingsModel model = MarkedModel();
  model.MinimumStepTime = 9999;
  model.BitmapSize = 100;
  model.LicensePages.assign(20, "page");
  model.ReadmePages.assign(20, "page");
  EXPECT_EQ(ParseBlock(WriteSettingsBlock(model)), 0);
  model.LicensePages.clear();
  model.ReadmePages.clear();
  EXPECT_EQ(ParseBlock(WriteSettingsBlock(model)), 0);
}

TEST(SettingsChecks, ABlockWhoseChecksumDiffersFromTheKeyEndsWith25) {
  std::vector<uint8_t> block = WriteSettingsBlock(MinimalModel());
  // The parser gets this copy as an rvalue, so it must not be used after the call. The block
  // itself stays intact to compute the key from.
  String unpacked(block.data(), static_cast<int32_t>(block.size()));
  InstallSettings settings;
  MessageTable messages;
  // One more than the true checksum. The content is valid, so nothing but the comparison with the
  // key can end the load.
  uint32_t key = Checksum(block.data(), static_cast<int32_t>(block.size())) + 1;
  EXPECT_EQ(ParseSettingsBlock(static_cast<String&&>(unpacked), key, kLargeProgramFile, settings,
                               messages),
            25);
}

TEST(SettingsChecks, ThePatchOffsetLiesWithinTheProgramFile) {
  SettingsModel model = MinimalModel();
  // Without this flag neither the offset nor the patch is stored, and there would be nothing to
  // check.
  model.ProductFlags.Set(kFlagRegisterUninstall);
  model.UninstallerPatchOffset = 4096;
  model.UninstallerPatch = {1, 2};
  std::vector<uint8_t> block = WriteSettingsBlock(model);
  // The second argument is the size of the program file. An offset equal to the size is still
  // accepted; a file one byte shorter is refused.
  EXPECT_EQ(ParseBlock(block, 4096), 0);
  EXPECT_EQ(ParseBlock(block, 4095), 23);

  model.InstallPassword = "@PASSWORD@";  // then UninstallerPatchOffset
  std::vector<uint8_t> marked = WriteSettingsBlock(model);
  // The offset is read as a signed number, so these bits mean -1. That is refused by the lower
  // limit, whatever the size of the file.
  PutU32(marked, OffsetAfter(marked, "@PASSWORD@"), 0xFFFFFFFFu);  // -1
  EXPECT_EQ(ParseBlock(marked), 23);
}

// The deletion list takes 1001 records; the 1002nd ends the load.
TEST(SettingsChecks, FileDeletionsHoldAtMost1001Records) {
  SettingsModel model = MinimalModel();
  // Exactly the number the reader accepts, so the same block first loads with 0 and then serves as
  // the base for one record more.
  model.FileDeletions.assign(1001, FileDeletionSpec{"*.tmp", 0, "", 0});
  std::vector<uint8_t> block = WriteSettingsBlock(model);
  InstallSettings settings;
  MessageTable messages;
  ASSERT_EQ(ParseBlock(block, settings, messages), 0);
  EXPECT_EQ(settings.FileDeletions.Count(), 1001);

  const uint8_t record[] = {'x', 0, 0, 0,
                            0,   0, 0, 0};  // FileSpec, Condition, ConditionValue, flags
  // OffsetAfter points behind the end mark, so its size is subtracted to reach its first byte. A
  // record inserted there becomes the last of the list, number 1002.
  size_t end = OffsetAfter(block, kDeletionEndMark) - sizeof kDeletionEndMark;
  block.insert(block.begin() + static_cast<long>(end), record, record + sizeof record);
  EXPECT_EQ(ParseBlock(block), 38);
}

TEST(SettingsChecks, ABlockEndingBeforeTheEndMarkFillsTheDeletionListAndEndsWith38) {
  std::vector<uint8_t> block = WriteSettingsBlock(MinimalModel());
  // Cuts the block right where the end mark would begin. With no mark to stop it the reader goes
  // on taking records until the list is full, and so ends with the same code as a list that is too
  // long.
  block.resize(OffsetAfter(block, kDeletionEndMark) - sizeof kDeletionEndMark);
  EXPECT_EQ(ParseBlock(block), 38);
}

TEST(SettingsChecks, TheLastLanguageNamedExactlyEnglishIsCurrent) {
  struct Case {
    std::vector<std::string> names;
    int32_t current;
  };
  // The name must match in case and length, so "ENGLISH" and "English " with a space do not count.
  // Of several exact matches the last wins, index 2 in the first row. Without a match language 0
  // stays current.
  const Case kCases[] = {
      {{"English", "Deutsch", "English"}, 2},
      {{"Deutsch", "english", "ENGLISH"}, 0},
      {{"Deutsch", "English", "English "}, 1},
      {{"Francais", "Deutsch"}, 0},
  };
  for (const Case& c : kCases) {
    SettingsModel model = MinimalModel();
    for (const std::string& name : c.names) model.Languages.push_back(LanguageSpec{name, {}});
    InstallSettings settings;
    MessageTable messages;
    ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), settings, messages), 0);
    EXPECT_EQ(messages.CurrentLanguage, c.current)
        << c.names.size() << " languages, first " << c.names[0];
  }
}

TEST(SettingsChecks, AssociationsWithoutExtensionAreLeftOut) {
  SettingsModel model = MinimalModel();
  // The middle extension is a marker that is cut to nothing below, so the block holds a record
  // whose extension is empty.
  model.FileAssociations = {{0, "a", "", "", "", "", "", "", ""},
                            {0, "@EMPTY@", "", "", "", "", "", "", ""},
                            {0, "c", "", "", "", "", "", "", ""}};
  std::vector<uint8_t> block = WriteSettingsBlock(model);
  // The marker is 7 characters and a terminating zero, so it starts 8 bytes before the returned
  // offset. Erasing only the 7 characters keeps the zero, and the record stays complete with an
  // empty extension.
  size_t marker = OffsetAfter(block, "@EMPTY@") - 8;
  block.erase(block.begin() + static_cast<long>(marker),
              block.begin() + static_cast<long>(marker) + 7);
  InstallSettings settings;
  MessageTable messages;
  ASSERT_EQ(ParseBlock(block, settings, messages), 0);
  ASSERT_EQ(settings.FileAssociations.Count(), 2);
  // The record behind the one left out moves up to index 1, which shows that its fields were still
  // read in step.
  EXPECT_EQ(Text(settings.FileAssociations[1].extension), "c");
}

TEST(SettingsChecks, EqualColoursMakeTheBackgroundMono) {
  SettingsModel model = MinimalModel();
  // The model only sets the two colours; MonoColor is worked out by the reader from their being
  // equal.
  model.TopColor = model.BottomColor = 0x00336699;
  InstallSettings settings;
  MessageTable messages;
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), settings, messages), 0);
  EXPECT_TRUE(settings.MonoColor);
}

}  // namespace
