// tests/host/settings_writer_test.cpp: what the builder refuses to store, with a reason that names
// the field, record or message.
#include "builder/settings_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "archive/settings_format.h"
#include "tests/host/settings_test_util.h"

namespace {

struct Refusal {
  // Looked up with find, so the wording around it may change but this part may not.
  const char* reason;  // a part of the error text
  // Applied to a fresh MinimalModel for each row, so one row's damage does not reach the next.
  std::function<void(SettingsModel&)> change;
};

TEST(SettingsWriter, RefusesWhatTheInstallerCannotRead) {
  const Refusal kRefusals[] = {
      {"MinimumStepTime", [](SettingsModel& m) { m.MinimumStepTime = 10000; }},
      {"BitmapSize", [](SettingsModel& m) { m.BitmapSize = 101; }},
      {"LicensePages", [](SettingsModel& m) { m.LicensePages.assign(21, "x"); }},
      {"ReadmePages", [](SettingsModel& m) { m.ReadmePages.assign(21, "x"); }},
      {"VolumeBaseName is blank", [](SettingsModel& m) { m.VolumeBaseName = " \t"; }},
      {"Publisher holds a zero byte",
       [](SettingsModel& m) { m.Publisher = std::string("a\0b", 3); }},
      {"flag 16", [](SettingsModel& m) { m.MasterProduct = "Suite"; }},
      {"flag 2", [](SettingsModel& m) { m.UninstallerPatchOffset = 10; }},
      {"negative",
       [](SettingsModel& m) {
         // The row above is refused for an offset without this flag; with the flag set, the sign
         // of the offset is the fault left to report.
         m.ProductFlags.Set(kFlagRegisterUninstall);
         m.UninstallerPatchOffset = -1;
       }},
      {"without an offset",
       [](SettingsModel& m) {
         m.ProductFlags.Set(kFlagRegisterUninstall);
         // The patch has a byte but the offset keeps the model's default, which is the combination
         // this row needs.
         m.UninstallerPatch = {1};
       }},
      {"FileDeletions",
       [](SettingsModel& m) {
         // One more than the 1001 records that the limits test below stores.
         m.FileDeletions.assign(1002, FileDeletionSpec{"x", 0, "", 0});
       }},
      {"file deletion 2: its FileSpec is the list's end mark",
       [](SettingsModel& m) {
         // The first record is valid, so the 2 in the reason shows that records are counted from
         // 1.
         m.FileDeletions = {{"a", 0, "", 0}, {kDeletionEndMark, 0, "", 0}};
       }},
      {"file association 1 has no extension",
       [](SettingsModel& m) { m.FileAssociations = {FileAssociationSpec()}; }},
      {"FileAssociations",
       [](SettingsModel& m) {
         m.FileAssociations.resize(10001);
         // Each record gets an extension, since a blank one has its own refusal and could hide the
         // one about the count.
         for (FileAssociationSpec& record : m.FileAssociations) record.extension = "a";
       }},
      {"ExtraShortcuts", [](SettingsModel& m) { m.ExtraShortcuts.resize(10001); }},
      {"UninstallValues", [](SettingsModel& m) { m.UninstallValues.resize(10001); }},
      {"Languages", [](SettingsModel& m) { m.Languages.resize(101); }},
      {"MessageCount", [](SettingsModel& m) { m.MessageCount = 10001; }},
      {"message 10000 is outside",
       [](SettingsModel& m) {
         // Message numbers start at 0, so 10000 is the first one outside; the limits test stores
         // 9999.
         m.Languages = {{"English", {{10000, "x"}}}};
       }},
      {"language \"Deutsch\": message 16 receives one %c",
       [](SettingsModel& m) {
         // English comes first and is empty, so the reason has to name the second language. A %s
         // would take the single character passed for %c as a pointer.
         m.Languages = {{"English", {}}, {"Deutsch", {{16, "Laufwerk %s"}}}};
       }},
      {"message 34 has a line beginning with '~'",
       [](SettingsModel& m) {
         // The tilde opens the second line, after the line break. Message 0 may begin with one, as
         // the limits test shows.
         m.Languages = {{"English", {{34, "Removed.\r\n~50"}}}};
       }},
  };
  for (const Refusal& refusal : kRefusals) {
    SettingsModel model = MinimalModel();
    refusal.change(model);
    try {
      // The returned block is dropped, because only the exception matters here. An exception of
      // another type is not caught below and would end the test before the remaining rows.
      WriteSettingsBlock(model);
      ADD_FAILURE() << "stored although: " << refusal.reason;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(refusal.reason), std::string::npos)
          << "\"" << error.what() << "\" does not say: " << refusal.reason;
    }
  }
}

TEST(SettingsWriter, TheLimitsThemselvesAreStored) {
  SettingsModel model = MinimalModel();
  model.Languages.assign(100, LanguageSpec{"L", {}});
  // The model's MessageCount is left alone, yet 10000 is read back below: the highest number used,
  // 9999, raises the count to cover it.
  model.Languages[0].Messages[9999] = "last";
  model.FileDeletions.assign(1001, FileDeletionSpec{"x", 0, "", 0});
  model.Languages[1].Messages[0] = "~ a title may begin with a tilde";
  InstallSettings settings;
  MessageTable messages;
  // An assertion rather than an expectation, because the lines below dereference what Find returns
  // from the parsed table.
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), settings, messages), 0);
  EXPECT_EQ(messages.LanguageCount, 100);
  EXPECT_EQ(messages.MessageCount, 10000);
  EXPECT_EQ(Text(*messages.Find(9999, 0)), "last");
}

}  // namespace
