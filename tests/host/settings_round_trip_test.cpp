// tests/host/settings_round_trip_test.cpp: every settings field, record list and message table as
// the builder writes it comes back from the installer's reader unchanged.
#include <gtest/gtest.h>

#include "archive/settings_format.h"
#include "builder/default_messages.h"
#include "core/text_search.h"
#include "tests/host/settings_test_util.h"

namespace {

// Every field set to a value unlike its default, flags 2 and 16 on so that the optional fields
// are stored.
SettingsModel FullModel() {
  SettingsModel model;
  // The flag constants are bit numbers, so they are shifted into place. Adding them with an or
  // keeps the optional fields stored whatever the rest of the pattern is.
  model.ProductFlags.low =
      0x8001A5F7u | (1u << kFlagRegisterUninstall) | (1u << kFlagMasterProductRequired);
  model.ProductFlags.high = 0x0007FFFBu;
  model.TaskbarText = "Acme Setup";
  model.ProgressPosition = 6;
  model.MinimumStepTime = 9999;
  model.ShortcutMode = 1;
  model.UninstallerFileTime = StampFields{2007, 3, 14, 15, 9, 26};
  model.Publisher = "Acme";
  model.ProductName = "Acme Editor";
  model.SharedPath = "Acme Shared";
  model.ProductStartMenu = "Acme\\Editor";
  model.DefaultInstallDir = "%ProgramsDir%\\Acme";
  model.DisplayVersion = "2.15";
  model.ProductRegistry = "Acme\\Editor";
  model.BitmapSize = 100;
  model.StretchMode = 3;
  // The empty page in the middle must come back as a page of its own and not end the list or be
  // dropped.
  model.LicensePages = {"Licence one", "", "Licence three"};
  model.ReadmePages = {"Read me"};
  model.UninstallSubdir = "uninst";
  model.VolumeBaseName = "ACME";
  model.UninstallerName = "Remove.exe";
  model.UninstallKey = "AcmeEditor";
  model.TitleColor = 0x00123456;
  model.TitleShadow = 3;
  model.TitlePosition = 5;
  model.TitleFont = "Arial Bold";
  model.TopColor = 0x00FF0000;
  model.BottomColor = 0x000000FF;
  // Contains zero bytes, so it survives only if it is stored with its length and not as a text
  // ending at the first zero. The icon below tests the same.
  model.BackgroundBitmap = {40, 0, 0, 0, 1, 2, 0, 255};
  model.MasterProduct = "Acme Suite";
  model.DesktopFolder = "Acme Tools";
  model.DesktopFolderIcon = {0, 0, 1, 0};
  model.PreInstallBatch = "echo pre";
  model.PostInstallBatch = "echo post";
  model.ExitBatch = "echo exit";
  model.UninstallBatch1 = "echo u1";
  model.UninstallBatch2 = "echo u2";
  model.ExcludedSystems = 4 | 8 | 16;
  model.DataOutsideImage = 1;
  model.AdminRequirement = 2;
  model.FirstVolumeTag = 0xCAFEF00Du;
  model.UpgradeFromVersion = "1.0";
  model.InstallPassword = "secret";
  // Has to lie within the size of the program file that the parser is told, or the load ends with
  // an error code.
  model.UninstallerPatchOffset = 1024;
  model.UninstallerPatch = {'P', 'A', 'T', 'C', 'H'};
  // The second record has an empty condition value and zeros for its numbers, so the reader must
  // tell such a record from the end of the list.
  model.FileDeletions = {{"%InstallDir%\\*.tmp /s", 2, "2006-01-01 12:00", 0x2},
                         {"old.dll", 0, "", 0}};
  model.FileAssociations = {
      {1, "acme", "Acme.Document", "Acme Document", "open", "&Open",
       "\"%InstallDir%\\editor.exe\" \"%1\"", "English", "%InstallDir%\\editor.exe,0"},
      {0, ".txt", "!txtfile", "", "edit", "", "notepad \"%1\"", "", ""}};
  model.ExtraShortcuts = {
      {"%InstallDir%\\editor.exe", "Acme\\Editor", "", "-n", "%InstallDir%", 1, 1, 0, 0},
      {"%WinDir%\\notepad.exe", "Notes", "icon.ico", "", "", 0, 0, 1, 1}};
  model.UninstallValues = {{"HelpLink", 1, "http://acme.example/help"},
                           {"", 2, "%InstallDir%"},
                           {"EstimatedSize", 4, "1234"}};
  // Message 42 holds a bare line feed to be normalised, and message 100 lies beyond the default
  // texts, so it stretches the table for both languages.
  model.Languages = {{"Deutsch", {{0, "Acme Editor (Deutsch)"}, {42, "Fertig.\nJa"}}},
                     {"English", {{100, "an extra text"}}}};
  return model;
}

TEST(SettingsRoundTrip, EveryFieldComesBack) {
  SettingsModel model = FullModel();
  InstallSettings s;
  MessageTable messages;
  // 4096 is the size of the program file for this call; the patch offset 1024 lies below it. The
  // parse is asserted because all the checks that follow would only repeat its failure.
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), s, messages, 4096), 0);

  EXPECT_EQ(s.ProductFlags.low, model.ProductFlags.low);
  EXPECT_EQ(s.ProductFlags.high, model.ProductFlags.high);
  EXPECT_EQ(Text(s.TaskbarText), model.TaskbarText);
  EXPECT_EQ(s.ProgressPosition, 6u);
  EXPECT_EQ(s.MinimumStepTime, 9999);
  EXPECT_EQ(s.ShortcutMode, 1);
  const FileStamp& stamp = s.UninstallerFileTime;
  // Comparing the six parts as one list prints the whole stamp when any of them differs.
  EXPECT_EQ((std::vector<int32_t>{stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                                  stamp.second}),
            (std::vector<int32_t>{2007, 3, 14, 15, 9, 26}));
  EXPECT_EQ(Text(s.Publisher), "Acme");
  EXPECT_EQ(Text(s.ProductName), "Acme Editor");
  EXPECT_EQ(Text(s.SharedPath), "Acme Shared");
  EXPECT_EQ(Text(s.ProductStartMenu), "Acme\\Editor");
  EXPECT_EQ(Text(s.DefaultInstallDir), "%ProgramsDir%\\Acme");
  EXPECT_EQ(Text(s.DisplayVersion), "2.15");
  EXPECT_EQ(Text(s.ProductRegistry), "Acme\\Editor");
  EXPECT_EQ(s.BitmapSize, 100u);
  EXPECT_EQ(s.StretchMode, 3u);
  ASSERT_EQ(s.LicensePages.Count(), 3);
  EXPECT_EQ(Text(s.LicensePages[0]), "Licence one");
  // The assertion on the count above guards these reads, since an index outside the list ends the
  // process.
  EXPECT_EQ(Text(s.LicensePages[1]), "");
  EXPECT_EQ(Text(s.LicensePages[2]), "Licence three");
  ASSERT_EQ(s.ReadmePages.Count(), 1);
  EXPECT_EQ(Text(s.ReadmePages[0]), "Read me");
  EXPECT_EQ(Text(s.UninstallSubdir), "uninst");
  EXPECT_EQ(Text(s.VolumeBaseName), "ACME");
  EXPECT_EQ(Text(s.UninstallerName), "Remove.exe");
  EXPECT_EQ(Text(s.UninstallKey), "AcmeEditor");
  EXPECT_EQ(s.TitleColor, 0x00123456u);
  EXPECT_EQ(s.TitleShadow, 3);
  EXPECT_EQ(s.TitlePosition, 5);
  EXPECT_EQ(Text(s.TitleFont), "Arial Bold");
  EXPECT_EQ(s.TopColor, 0x00FF0000u);
  EXPECT_EQ(s.BottomColor, 0x000000FFu);
  // FullModel sets neither of these two; the reader fills them in. MonoColor is false because the
  // top and bottom colours differ.
  EXPECT_FALSE(s.MonoColor);
  EXPECT_TRUE(s.FullScreen);
  // The length is given because the literal would otherwise end at its first zero byte.
  // Hexadecimal 28 is the 40 of the model, and FF its 255.
  EXPECT_EQ(Text(s.BackgroundBitmap), std::string("\x28\0\0\0\x01\x02\0\xFF", 8));
  EXPECT_EQ(Text(s.MasterProduct), "Acme Suite");
  EXPECT_EQ(Text(s.DesktopFolder), "Acme Tools");
  EXPECT_EQ(Text(s.DesktopFolderIcon), std::string("\0\0\x01\0", 4));
  EXPECT_EQ(Text(s.PreInstallBatch), "echo pre");
  EXPECT_EQ(Text(s.PostInstallBatch), "echo post");
  EXPECT_EQ(Text(s.ExitBatch), "echo exit");
  EXPECT_EQ(Text(s.UninstallBatch1), "echo u1");
  EXPECT_EQ(Text(s.UninstallBatch2), "echo u2");
  // The model sets 4, 8 and 16, which together make 28.
  EXPECT_EQ(s.ExcludedSystems, 28u);
  EXPECT_EQ(s.DataOutsideImage, 1);
  EXPECT_EQ(s.AdminRequirement, 2);
  EXPECT_EQ(s.FirstVolumeTag, 0xCAFEF00Du);
  EXPECT_EQ(Text(s.UpgradeFromVersion), "1.0");
  EXPECT_EQ(Text(s.InstallPassword), "secret");
  EXPECT_EQ(s.UninstallerPatchOffset, 1024);
  EXPECT_EQ(Text(s.UninstallerPatch), "PATCH");
}

TEST(SettingsRoundTrip, RecordListsComeBackInOrder) {
  SettingsModel model = FullModel();
  InstallSettings s;
  MessageTable messages;
  // No size is passed here, so the default of ParseBlock has to leave room for the patch offset of
  // 1024 in the model.
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), s, messages), 0);

  ASSERT_EQ(s.FileDeletions.Count(), 2);
  // The lists of the reader are indexed with int32_t and those of the model with size_t, hence the
  // casts. The expected values come from the model itself, so a record added there also needs a
  // higher count here.
  for (int32_t i = 0; i < 2; ++i) {
    const FileDeletionSpec& want = model.FileDeletions[static_cast<size_t>(i)];
    EXPECT_EQ(Text(s.FileDeletions[i].FileSpec), want.FileSpec);
    EXPECT_EQ(s.FileDeletions[i].Condition, want.Condition);
    EXPECT_EQ(Text(s.FileDeletions[i].ConditionValue), want.ConditionValue);
    EXPECT_EQ(s.FileDeletions[i].DeletionFlags, want.DeletionFlags);
  }
  ASSERT_EQ(s.FileAssociations.Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const FileAssociationSpec& want = model.FileAssociations[static_cast<size_t>(i)];
    const FileAssociation& got = s.FileAssociations[i];
    EXPECT_EQ(got.flags, want.flags);
    // The texts are compared as one list, so two swapped fields are seen at once in the failure
    // message. The order must be the same on both sides.
    EXPECT_EQ((std::vector<std::string>{Text(got.extension), Text(got.className),
                                        Text(got.description), Text(got.verb), Text(got.verbText),
                                        Text(got.command), Text(got.language), Text(got.icon)}),
              (std::vector<std::string>{want.extension, want.className, want.description, want.verb,
                                        want.verbText, want.command, want.language, want.icon}));
  }
  ASSERT_EQ(s.ExtraShortcuts.Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const ExtraShortcutSpec& want = model.ExtraShortcuts[static_cast<size_t>(i)];
    const ShortcutRecord& got = s.ExtraShortcuts[i];
    EXPECT_EQ((std::vector<std::string>{Text(got.Target), Text(got.Name), Text(got.Icon),
                                        Text(got.Arguments), Text(got.WorkingDir)}),
              (std::vector<std::string>{want.Target, want.Name, want.Icon, want.Arguments,
                                        want.WorkingDir}));
    // The four switches differ between the two records, 1,1,0,0 against 0,0,1,1, so a mix-up of
    // the first pair with the second is noticed.
    EXPECT_EQ((std::vector<int>{got.OnDesktop, got.InStartMenu, got.InStartup, got.Permanent}),
              (std::vector<int>{want.OnDesktop, want.InStartMenu, want.InStartup, want.Permanent}));
    // ExpandTarget has no counterpart in the comparison with the model; it must be set for each
    // shortcut read from the settings.
    EXPECT_TRUE(got.ExpandTarget);
  }
  ASSERT_EQ(s.UninstallValues.Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const UninstallValueSpec& want = model.UninstallValues[static_cast<size_t>(i)];
    // The second value has an empty name, which must come back as such and not end the list.
    EXPECT_EQ(Text(s.UninstallValues[i].name), want.name);
    EXPECT_EQ(s.UninstallValues[i].kind, want.kind);
    EXPECT_EQ(Text(s.UninstallValues[i].value), want.value);
  }
}

TEST(SettingsRoundTrip, MessageTablesHoldOverridesDefaultsAndNormalisedLineEnds) {
  InstallSettings s;
  MessageTable messages;
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(FullModel()), s, messages), 0);

  ASSERT_EQ(messages.LanguageCount, 2);
  // The count is the highest message number plus one, so 100 gives 101, and it is the same for
  // both languages.
  EXPECT_EQ(messages.MessageCount, 101);  // message 100 stretches the table
  EXPECT_EQ(Text(messages.LanguageNames[0]), "Deutsch");
  EXPECT_EQ(Text(messages.LanguageNames[1]), "English");
  // English is the second name, and the exact match makes it current in place of index 0.
  EXPECT_EQ(messages.CurrentLanguage, 1);
  // Find takes the message number first and the language second. Message 0 is replaced in Deutsch
  // only, so English still has the default text.
  EXPECT_EQ(Text(*messages.Find(0, 0)), "Acme Editor (Deutsch)");
  EXPECT_EQ(Text(*messages.Find(0, 1)), DefaultMessageText(0));
  // The line feed of the model comes back as a carriage return and a line feed.
  EXPECT_EQ(Text(*messages.Find(42, 0)), "Fertig.\r\nJa");
  EXPECT_EQ(Text(*messages.Find(13, 0)), DefaultMessageText(13));
  EXPECT_EQ(Text(*messages.Find(100, 1)), "an extra text");
  // Only English has a text for message 100, and there is no default that far up, so Deutsch gets
  // an empty text. The entry exists all the same, unlike message 101 or language 2, for which Find
  // gives null.
  EXPECT_EQ(Text(*messages.Find(100, 0)), "");
  EXPECT_EQ(messages.Find(101, 0), nullptr);
  EXPECT_EQ(messages.Find(0, 2), nullptr);
}

TEST(SettingsRoundTrip, AMinimalModelStoresEnglishAloneWithEveryDefaultText) {
  InstallSettings s;
  MessageTable messages;
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(MinimalModel()), s, messages), 0);
  EXPECT_EQ(Text(s.ProductName), "Acme Editor");
  EXPECT_TRUE(s.MasterProduct.IsEmpty());
  // Without its flag the offset is not stored at all, so this is the value the settings start
  // with.
  EXPECT_EQ(s.UninstallerPatchOffset, 0);
  EXPECT_EQ(s.FileDeletions.Count(), 0);
  ASSERT_EQ(messages.LanguageCount, 1);
  EXPECT_EQ(Text(messages.LanguageNames[0]), "English");
  ASSERT_EQ(messages.MessageCount, kDefaultMessageCount);
  for (int32_t n = 0; n < kDefaultMessageCount; ++n) {
    // The reader normalises line ends, so the default text has to go through the same step before
    // the two can be compared.
    String expected(DefaultMessageText(n).c_str());
    NormalizeLineEnds(expected);
    EXPECT_EQ(Text(*messages.Find(n, 0)), Text(expected)) << "message " << n;
  }
  // These two defaults are empty texts. Find still returns an entry for them, so a caller must not
  // take an empty message for a missing one.
  EXPECT_TRUE(messages.Find(63, 0)->IsEmpty());
  EXPECT_TRUE(messages.Find(64, 0)->IsEmpty());
}

TEST(SettingsRoundTrip, OptionalFieldsAreStoredOnlyWithTheirFlags) {
  // With flag 16 alone the master product is stored, with flag 2 alone the offset 0 and no patch.
  SettingsModel model = MinimalModel();
  // Setting the text alone would not be enough: the master product is written only when this flag
  // is on.
  model.ProductFlags.Set(kFlagMasterProductRequired);
  model.MasterProduct = "Suite";
  InstallSettings s;
  MessageTable messages;
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), s, messages), 0);
  EXPECT_EQ(Text(s.MasterProduct), "Suite");

  model = MinimalModel();
  // Registration without a patch is valid: the offset 0 and an empty patch are stored and
  // accepted.
  model.ProductFlags.Set(kFlagRegisterUninstall);
  // A new settings object, so that the empty patch and the zero offset cannot be mixed up with
  // anything from the first parse.
  InstallSettings t;
  MessageTable tMessages;
  ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), t, tMessages), 0);
  EXPECT_EQ(t.UninstallerPatchOffset, 0);
  EXPECT_TRUE(t.UninstallerPatch.IsEmpty());
}

}  // namespace
