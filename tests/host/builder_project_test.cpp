// tests/host/builder_project_test.cpp: the project file reader: what each section sets, the
// defaults of a minimal project, and faults that name the file, the line and what is wrong.
#include <gtest/gtest.h>

#include "archive/extensions.h"
#include "archive/file_entry.h"
#include "archive/product_flags.h"
#include "builder/project_error.h"
#include "builder/project_reader.h"
#include "tests/host/project_file_fixture.h"

namespace {

// These tests write a TOML project text through the ProjectFile fixture, read it back and compare
// the resulting Project field by field, or compare the fault or warning text the reader gives
// instead. Read returns the settings, file records and volume sizes. Fault returns the message, or
// "<no fault>" when the project is accepted, and Warnings returns what was reported without
// refusing the project. The expected line and column numbers are counted in the literal project
// texts, so adding or moving a line in a text shifts the numbers expected after it.
const char kMinimal[] =
    "[product]\n"
    "name = \"Acme Editor\"\n"
    "version = \"2.15\"\n"
    "publisher = \"Acme\"\n"
    "options = [\"uninstall\", \"directory-dialog\", \"log-always\"]\n"
    "\n"
    "[[files]]\n"
    "source = \"bin/editor.exe\"\n"
    "start_menu = \"Acme Editor\"\n"
    "\n"
    "[[files]]\n"
    "source = \"fonts/acme.ttf\"\n"
    "kind = \"font\"\n"
    "caption = \"Acme Sans (TrueType)\"\n";

// Whatever kMinimal leaves out must come back as a default, so a key added to that text can take a
// default out of this test. UninstallEntryGetsIconSizeButtonsAndLinks reads the same text and
// relies on its uninstall option and its two files.
TEST_F(ProjectFile, MinimalProjectTakesTheDefaults) {
  Project project = Read(kMinimal);
  const SettingsModel& settings = project.settings;
  EXPECT_EQ(settings.ProductName, "Acme Editor");
  EXPECT_EQ(settings.DisplayVersion, "2.15");
  EXPECT_EQ(settings.Publisher, "Acme");
  EXPECT_TRUE(settings.ProductFlags.Has(kFlagRegisterUninstall));
  EXPECT_TRUE(settings.ProductFlags.Has(kFlagDirectoryDialog));
  EXPECT_TRUE(settings.ProductFlags.Has(kFlagAlwaysWriteLog));
  EXPECT_TRUE(settings.ProductFlags.Has(kFlagPackedFileData));
  // Comparing the whole mask also catches a bit that nobody asked for. The kFlag constants are bit
  // positions, not masks: the four literal shifts give 4 + 32 + 64 + 128 = 228, and rollback adds
  // its own bit although the project does not mention it.
  EXPECT_EQ(settings.ProductFlags.Value(),
            (1ull << 2) | (1ull << 5) | (1ull << 6) | (1ull << 7) | (1ull << kFlagRollback));
  EXPECT_EQ(settings.VolumeBaseName, "DISK");
  // The data is read from the installer file, which then reports a cut download itself, and the
  // installer carries the integrity record.
  EXPECT_EQ(settings.DataOutsideImage, 1);
  EXPECT_TRUE(project.integrityRecord);
  EXPECT_TRUE(settings.Languages.empty());
  // A size left out of the project reads as 0. EverySectionReachesItsSettings shows the same two
  // fields with sizes given.
  EXPECT_EQ(project.volumes.installerSize, 0u);
  EXPECT_EQ(project.volumes.volumeSize, 0u);
  // ASSERT rather than EXPECT, because the lines below index files[0] and files[1] and would read
  // past the end of a shorter vector.
  ASSERT_EQ(project.files.size(), 2u);
  const FileRecord& editor = project.files[0].record;
  // The stored name is the last part of the source path when the entry has no name of its own:
  // "bin/editor.exe" becomes "editor.exe", without its folder.
  EXPECT_EQ(editor.name, "editor.exe");
  EXPECT_EQ(editor.kind, kInstallFolder);
  // A text given to start_menu does two things at once: it sets the shortcut flag and becomes the
  // caption checked on the next line.
  EXPECT_EQ(editor.flags, kStartMenuShortcut);
  EXPECT_EQ(editor.caption, "Acme Editor");
  // Leaving attributes out is not the same as giving an empty list. Here the record says to keep
  // the attributes, while "attributes = []" in FileFieldsReachTheirEntry stores 0.
  EXPECT_EQ(editor.attributes, kKeepAttributes);
  EXPECT_NE(editor.stamp.month, 0);  // from the source file's time
  // A relative source is resolved against the folder that holds acme.toml, which is the scratch
  // directory here.
  EXPECT_EQ(project.files[0].sourcePath, scratch.Path("bin/editor.exe"));
  const FileRecord& font = project.files[1].record;
  EXPECT_EQ(font.kind, kFontsFolder);
  EXPECT_EQ(font.caption, "Acme Sans (TrueType)");
}

// Both spellings of the key are read, so the explicit true is shown to be accepted as well as the
// false that clears the bit. The case with no key at all is covered by the mask in the minimal
// project.
TEST_F(ProjectFile, RollbackIsOnUnlessTheProductTurnsItOff) {
  std::string minimal(kMinimal);
  std::string product = "[product]\n";
  std::string off = minimal;
  // Inserting right after the "[product]" line puts the key inside that table. Appended to the end
  // of kMinimal, it would belong to the last [[files]] entry instead.
  off.insert(product.size(), "rollback = false\n");
  EXPECT_FALSE(Read(off).settings.ProductFlags.Has(kFlagRollback));
  std::string on = minimal;
  on.insert(product.size(), "rollback = true\n");
  EXPECT_TRUE(Read(on).settings.ProductFlags.Has(kFlagRollback));
}

// One large project sets keys from many sections together, so each value has to land in its own
// field. Backslashes are escaped twice, once for C++ and once for TOML: four in the source are two
// in the project file and one in the stored text.
TEST_F(ProjectFile, EverySectionReachesItsSettings) {
  Project project = Read(
      "[product]\n"
      "name = \"Acme\"\n"
      "install_dir = \"<master>\"\nstart_menu = \"Acme\\\\Tools\"\nregistry_key = "
      "\"Acme\\\\Editor\"\n"
      "shared_dir = \"Acme Shared\"\nuninstall_key = \"AcmeKey\"\npassword = \"secret\"\n"
      "master_product = \"Acme Suite\"\nupgrade_from_version = \"1.0\"\n"
      "excluded_systems = [\"windows-95\", \"windows-vista\"]\nadmin = \"recommended\"\nshortcuts "
      "= \"all-users\"\n"
      "desktop_folder = \"Acme\"\ndesktop_folder_icon = \"folder.ico\"\nmessage_count = 90\n"
      "options = [\"uninstall\", \"64-bit\", \"check-stub\", \"grant-users-rights\"]\n"
      "[appearance]\n"
      "taskbar_text = \"Acme Setup\"\ntitle_color = \"#FF8000\"\ntitle_shadow = 3\ntitle_position "
      "= \"bottom-right\"\n"
      "title_font = \"Arial\"\ntop_color = \"#000080\"\nbottom_color = "
      "\"#000000\"\nbackground_bitmap = \"back.bmp\"\n"
      "bitmap_size = 50\nstretch_mode = \"tile\"\nprogress_position = "
      "\"right-centre\"\nminimum_step_time = 250\n"
      "[uninstaller]\nsubdir = \"Uninstall\"\nname = \"Remove.exe\"\nfile_time = \"2024-05-31 "
      "18:30:00\"\n"
      "[batches]\npre_install = \"echo one\\necho two\"\nuninstall_2 = \"del x\"\n"
      "[pages]\nlicense = [\"license.txt\"]\nreadme = \"readme.txt\"\n"
      "[volumes]\nsize = \"1.44MB\"\ninstaller_size = 100000\nbase_name = \"ACME\"\nfirst_tag = "
      "4000000000\n"
      "[data]\npacking = false\nlevel = 9\noutside_image = true\n"
      "[[deletions]]\npath = [\"%InstallDir%\\\\*.tmp\", \"*.bak /s\"]\ncondition = "
      "\"older-than\"\n"
      "value = \"2020-01-02\"\nat_restart = true\n"
      "[[deletions]]\npath = \"*.log\"\ncondition = \"size-at-least\"\nvalue = 1024\n"
      "[[associations]]\nextension = \"acme\"\nclass = \"Acme.Document\"\ncommand = \"editor.exe "
      "%1\"\n"
      "default_verb = true\nlanguage = \"English\"\nicon = \"editor.exe,0\"\n"
      "[[shortcuts]]\ntarget = \"%InstallDir%\\\\editor.exe\"\nname = \"Editor\"\nstartup = "
      "true\npermanent = true\n"
      "[[uninstall_values]]\nname = \"NoModify\"\nkind = \"number\"\nvalue = 1\n"
      "[languages.Deutsch]\nmessages = { 42 = \"Fertig.\" }\n"
      "[languages.English]\nmessages = { 42 = \"Done.\", 12 = \"%s first\" }\n");
  const SettingsModel& s = project.settings;
  EXPECT_EQ(s.DefaultInstallDir, "<master>");
  EXPECT_EQ(s.ProductStartMenu, "Acme\\Tools");
  EXPECT_EQ(s.ProductRegistry, "Acme\\Editor");
  EXPECT_EQ(s.SharedPath, "Acme Shared");
  EXPECT_EQ(s.UninstallKey, "AcmeKey");
  EXPECT_EQ(s.InstallPassword, "secret");
  EXPECT_EQ(s.MasterProduct, "Acme Suite");
  // Naming a master product sets this flag by itself, although the options list does not ask for
  // it. In the same way upgrade_from_version turns on the upgrade warning checked below.
  EXPECT_TRUE(s.ProductFlags.Has(kFlagMasterProductRequired));
  EXPECT_EQ(s.UpgradeFromVersion, "1.0");
  EXPECT_TRUE(s.ProductFlags.Has(kFlagWarnUpgrade));
  EXPECT_TRUE(s.ProductFlags.Has(kFlag64Bit) && s.ProductFlags.Has(kFlagCheckStub) &&
              s.ProductFlags.Has(kFlagGrantUsersRights));
  // There is no option for packing; the flag follows "[data] packing = false". The fault table
  // shows that "packed-data" in the options list is refused.
  EXPECT_FALSE(s.ProductFlags.Has(kFlagPackedFileData));
  // Each system name is one bit, and the list is their union: the two names here give 4 + 1024 =
  // 1028.
  EXPECT_EQ(s.ExcludedSystems, 4u | 1024u);
  EXPECT_EQ(s.AdminRequirement, 2);
  EXPECT_EQ(s.ShortcutMode, 1);
  EXPECT_EQ(s.DesktopFolder, "Acme");
  // The setting holds the bytes of the file, not its path. The content is not examined for this
  // key: the same folder.ico is refused as product.icon in the fault table because it is not an
  // icon file.
  EXPECT_EQ(std::string(s.DesktopFolderIcon.begin(), s.DesktopFolderIcon.end()), "icon");
  EXPECT_EQ(s.MessageCount, 90);
  EXPECT_EQ(s.TaskbarText, "Acme Setup");
  // Colours are written as red, green, blue but stored with red in the lowest byte, as a Windows
  // COLORREF is. "#FF8000" has red FF, green 80 and blue 00, which gives 0x000080FF; "#000080"
  // below has only blue and gives 0x00800000.
  EXPECT_EQ(s.TitleColor, 0x000080FFu);
  EXPECT_EQ(s.TitleShadow, 3);
  EXPECT_EQ(s.TitlePosition, 6);
  EXPECT_EQ(s.TitleFont, "Arial");
  EXPECT_EQ(s.TopColor, 0x00800000u);
  EXPECT_EQ(std::string(s.BackgroundBitmap.begin(), s.BackgroundBitmap.end()), "DIB bits");
  EXPECT_EQ(s.BitmapSize, 50u);
  EXPECT_EQ(s.StretchMode, 3u);
  EXPECT_EQ(s.ProgressPosition, 8u);
  EXPECT_EQ(s.MinimumStepTime, 250);
  EXPECT_EQ(s.UninstallSubdir, "Uninstall");
  EXPECT_EQ(s.UninstallerName, "Remove.exe");
  EXPECT_EQ(StampText(s.UninstallerFileTime), "2024-05-31 18:30:00");
  // A bare line feed in a batch text becomes a carriage return and line feed, so the two lines are
  // stored with Windows line ends.
  EXPECT_EQ(s.PreInstallBatch, "echo one\r\necho two");
  EXPECT_EQ(s.UninstallBatch2, "del x");
  EXPECT_EQ(s.LicensePages, std::vector<std::string>{"Line one\r\nLine two\r\n"});
  // A page key takes either a list or a single text. Here readme is a single text and still yields
  // a vector with one page, and the page is the file's content, not its name.
  EXPECT_EQ(s.ReadmePages, std::vector<std::string>{"Read me\r\n"});
  // The unit is 1048576 bytes: 1.44 * 1048576 = 1509949.44, and the fraction is dropped.
  EXPECT_EQ(project.volumes.volumeSize, 1509949u);
  EXPECT_EQ(project.volumes.installerSize, 100000u);
  EXPECT_EQ(s.VolumeBaseName, "ACME");
  // 4000000000 is above 2147483647, so reading this tag through a signed 32-bit integer would
  // spoil it.
  EXPECT_EQ(s.FirstVolumeTag, 4000000000u);
  EXPECT_FALSE(project.packData);
  EXPECT_EQ(project.packLevel, 9);
  EXPECT_EQ(s.DataOutsideImage, 1);
  ASSERT_EQ(s.FileDeletions.size(), 2u);
  // A list of paths is stored as one text with a line break between the entries. The second
  // deletion gives a single text for the same key, so both forms have to stay accepted.
  EXPECT_EQ(s.FileDeletions[0].FileSpec, "%InstallDir%\\*.tmp\r\n*.bak /s");
  EXPECT_EQ(s.FileDeletions[0].Condition, 2);
  EXPECT_EQ(s.FileDeletions[0].ConditionValue, "2020-01-02");
  EXPECT_EQ(s.FileDeletions[0].DeletionFlags, 2u);
  EXPECT_EQ(s.FileDeletions[1].Condition, 5);
  // The condition value is kept as text whatever its TOML type: the integer 1024 becomes "1024",
  // just as the date above stays the text it was.
  EXPECT_EQ(s.FileDeletions[1].ConditionValue, "1024");
  ASSERT_EQ(s.FileAssociations.size(), 1u);
  EXPECT_EQ(s.FileAssociations[0].extension, "acme");
  EXPECT_EQ(s.FileAssociations[0].className, "Acme.Document");
  // The project gives no verb for this association, so the reader fills in "open".
  EXPECT_EQ(s.FileAssociations[0].verb, "open");
  EXPECT_EQ(s.FileAssociations[0].command, "editor.exe %1");
  EXPECT_EQ(s.FileAssociations[0].flags, 1u);
  EXPECT_EQ(s.FileAssociations[0].language, "English");
  EXPECT_EQ(s.FileAssociations[0].icon, "editor.exe,0");
  ASSERT_EQ(s.ExtraShortcuts.size(), 1u);
  EXPECT_EQ(s.ExtraShortcuts[0].Target, "%InstallDir%\\editor.exe");
  EXPECT_EQ(s.ExtraShortcuts[0].InStartup, 1);
  EXPECT_EQ(s.ExtraShortcuts[0].Permanent, 1);
  // A place the shortcut does not mention stays 0. At least one place has to be given, as the
  // fault "the shortcut goes nowhere" shows.
  EXPECT_EQ(s.ExtraShortcuts[0].OnDesktop, 0);
  // The project's value first; the uninstall entry's own values follow it.
  ASSERT_GE(s.UninstallValues.size(), 1u);
  EXPECT_EQ(s.UninstallValues[0].name, "NoModify");
  EXPECT_EQ(s.UninstallValues[0].kind, 4);
  EXPECT_EQ(s.UninstallValues[0].value, "1");
  // Languages keep the file's order, not the alphabet's.
  ASSERT_EQ(s.Languages.size(), 2u);
  EXPECT_EQ(s.Languages[0].Name, "Deutsch");
  EXPECT_EQ(s.Languages[1].Name, "English");
  EXPECT_EQ(s.Languages[1].Messages.at(12), "%s first");
}

// The first entry sets nearly every file key by hand. The second takes the explicit "nothing"
// values, an empty attribute list and the stamp "none", which must differ from leaving those keys
// out.
TEST_F(ProjectFile, FileFieldsReachTheirEntry) {
  Project project = Read(
      "[product]\nname = \"Acme\"\n"
      "[[files]]\nsource = \"bin/editor.exe\"\nname = \"tools/ed.exe\"\nkind = "
      "\"install-startup\"\n"
      "desktop = true\ncaption = \"Editor\"\nicon = \"ed.ico\"\narguments = \"-q\"\nwork_dir = "
      "\"%InstallDir%\"\n"
      "target = \"editor2.exe\"\nplace = \"if-missing\"\npermanent = true\nin_uninstall_folder = "
      "true\n"
      "attributes = [\"read-only\", \"hidden\"]\nstamp = \"2001-02-03 04:05:06\"\n"
      "[[files]]\nsource = \"bin/editor.exe\"\nkind = \"install-versioned\"\ncaption = "
      "\"2.15.0.1\"\n"
      "attributes = []\nstamp = \"none\"\n");
  const FileRecord& first = project.files[0].record;
  // Slashes in a name are turned into backslashes, so the stored path has the Windows form however
  // the project writes it.
  EXPECT_EQ(first.name, "tools\\ed.exe");
  EXPECT_EQ(first.kind, kInstallFolderStartup);
  // The exact comparison shows that the four flags are independent and that "desktop = true" does
  // not bring a start-menu shortcut with it. The caption comes from its own key, since true
  // carries no text.
  EXPECT_EQ(first.flags, kDesktopShortcut | kPlaceIfMissing | kPermanent | kInUninstallFolder);
  EXPECT_EQ(first.caption, "Editor");
  EXPECT_EQ(first.shortcutIcon, "ed.ico");
  EXPECT_EQ(first.shortcutArguments, "-q");
  EXPECT_EQ(first.shortcutWorkDir, "%InstallDir%");
  EXPECT_EQ(first.targetOverride, "editor2.exe");
  // The names are combined as bits, 1 + 2 = 3, the values Windows gives to read-only and hidden.
  EXPECT_EQ(first.attributes, 0x3u);
  EXPECT_EQ(StampText(first.stamp), "2001-02-03 04:05:06");
  const FileRecord& second = project.files[1].record;
  EXPECT_EQ(second.kind, kInstallFolderVersioned);
  EXPECT_EQ(second.attributes, 0u);
  // Month 0 marks a stamp that is absent, as no real date has it. The minimal project relies on
  // the same mark when it checks that a default stamp was taken from the source file.
  EXPECT_EQ(second.stamp.month, 0);
}

// One row of the fault table. The name appears only in the test's own failure messages. The
// expected text is searched for anywhere in the fault, so a row may pin the full position or just
// a telling phrase such as "not both or none".
struct FaultCase {
  const char* name;
  std::string text;
  std::string expected;  // the fault's text after "acme.toml"
};

TEST_F(ProjectFile, FaultsNameFileLineAndWhatIsWrong) {
  const std::string head = "[product]\nname = \"Acme\"\n";
  const std::string file = "[[files]]\nsource = \"bin/editor.exe\"\n";
  // Lines and columns count from 1. A bad value is reported where the value starts, an unknown key
  // where the key starts, and a missing key at the table that lacks it: in "version = 2" the value
  // stands at column 11, while "publsher" is reported at column 1. Entries count from 1 in the
  // messages too, so files[1] is the first [[files]] table, which the code holds as files[0].
  const FaultCase cases[] = {
      {"TOML syntax", "[product]\nname = \"Acme\n", ":2:"},
      {"no product", "[[files]]\nsource = \"x\"\n",
       ":1: error: the project has no [product] table"},
      {"no name", "[product]\nversion = \"1\"\n",
       ":1:1: error: product: the product needs its name"},
      {"misspelt key", head + "publsher = \"Acme\"\n", ":3:1: error: unknown key product.publsher"},
      {"unknown section", head + "[apperance]\ntitle_font = \"Arial\"\n",
       ":3:2: error: unknown key apperance"},
      {"unknown option", head + "options = [\"uninstal\"]\n",
       ":3:11: error: product.options: \"uninstal\" is not an option"},
      {"packing as an option", head + "options = [\"packed-data\"]\n",
       "packing is set with [data] packing"},
      {"wrong type", head + "version = 2\n", ":3:11: error: product.version: expected a text"},
      {"bad colour", head + "[appearance]\ntop_color = \"blue\"\n",
       ":4:13: error: appearance.top_color: expected a colour"},
      {"bad position", head + "[appearance]\ntitle_position = \"middle\"\n",
       "\"middle\" is not one of none, top-left"},
      {"step time too long", head + "[appearance]\nminimum_step_time = 10000\n",
       ":4:21: error: appearance.minimum_step_time: 10000 is out of range 0..9999"},
      {"missing source", head + "[[files]]\nsource = \"bin/none.exe\"\n",
       ":4:10: error: files[1].source: there is no file"},
      {"file without source", head + "[[files]]\nname = \"a.exe\"\n",
       ":3:1: error: files[1]: a file needs its source"},
      {"name leaving the folder", head + file + "name = \"../x.exe\"\n",
       ":5:8: error: files[1].name: \"../x.exe\": \"..\" leaves the folder"},
      {"name with a character Windows refuses", head + file + "name = \"a?.exe\"\n",
       ":5:8: error: files[1].name: \"a?.exe\": Windows names cannot hold the character ?"},
      {"font without face", head + file + "kind = \"font\"\n", "a font needs its face name"},
      {"shortcut of a system file", head + file + "kind = \"system\"\ndesktop = true\n",
       "shortcuts are made for files of the kinds install"},
      {"unknown file key", head + file + "sorce = \"x\"\n",
       ":5:1: error: unknown key files[1].sorce"},
      {"bad stamp", head + file + "stamp = \"2024-02-30\"\n",
       ":5:9: error: files[1].stamp: expected a date"},
      {"volume too small", head + "[volumes]\nsize = 4\n",
       ":4:8: error: volumes.size: a volume file must be larger"},
      {"volume name with directory", head + "[volumes]\nbase_name = \"disks/D\"\n",
       "the base name is a file name without a directory"},
      {"message conversion", head + "[languages.English]\nmessages = { 40 = \"%d is done\" }\n",
       ":4:19: error: languages.English.messages.40: message 40"},
      {"message number", head + "[languages.English]\nmessages = { x = \"a\" }\n",
       "a message is named by its number"},
      {"character outside the code page", head + "publisher = \"\xCE\xA9mega\"\n",
       ":3:13: error: the character \"\xCE\xA9\""},
      {"association without command", head + "[[associations]]\nextension = \"txt\"\n",
       ":3:1: error: associations[1]: an association needs its command"},
      {"record separator in an extension",
       head + "[[associations]]\nextension = \"a~!~b\"\ncommand = \"x\"\n",
       ":4:13: error: associations[1].extension: the text may not hold \"~!~\""},
      {"shortcut going nowhere", head + "[[shortcuts]]\ntarget = \"a.exe\"\n",
       "the shortcut goes nowhere"},
      {"shortcut icon with a directory variable",
       head + "[[shortcuts]]\ntarget = \"a.exe\"\ndesktop = true\nicon = \"%installdir%\\\\a.ico\"\n",
       ":6:8: error: shortcuts[1].icon: the icon's %installdir% is not expanded"},
      {"file's shortcut icon with a directory variable",
       head + file + "start_menu = true\nicon = \"%WinDir%\\\\a.ico\"\n",
       ":6:8: error: files[1].icon: the icon's %WinDir% is not expanded"},
      {"deletion value for always", head + "[[deletions]]\npath = \"*.tmp\"\nvalue = 3\n",
       "the condition \"always\" takes no value"},
      {"patch without uninstall",
       head + "[uninstaller]\npatch_offset = 100\npatch = \"readme.txt\"\n",
       "uninstaller.patch_offset: this acts only with the option \"uninstall\""},
      {"missing licence file", head + "[pages]\nlicense = [\"nolicense.txt\"]\n",
       ":4:12: error: pages: cannot open"},
      {"master product without name", head + "options = [\"master-product-required\"]\n",
       "needs the master product's name"},
      {"installer icon that is no icon", head + "icon = \"folder.ico\"\n",
       ":3:8: error: product.icon: not an icon file"},
      {"copyright not a text", head + "copyright = 2026\n", "product.copyright: expected a text"},
      {"signing password in the project", head + "[signing]\ncertificate = \"a.p12\"\npassword = \"x\"\n",
       ":5:12: error: signing.password: a signing password is never written in the project"},
      {"signing with neither", head + "[signing]\ntimestamp_url = \"http://ts.example\"\n",
       ":3:1: error: signing: name either the PKCS#12 file"},
      {"signing with both",
       head + "[signing]\ncertificate = \"a.p12\"\nsign_command = \"s %in %out\"\n", "not both or none"},
      {"sign command without %out", head + "[signing]\nsign_command = \"sign %in\"\n",
       ":4:16: error: signing.sign_command: the command must name"},
      {"sign command with a quote left open", head + "[signing]\nsign_command = \"sign '%in %out\"\n",
       "signing.sign_command: the command leaves a ' open"},
      {"sign command with a password",
       head + "[signing]\nsign_command = \"s %in %out\"\npassword_env = \"P\"\n",
       "signing.password_env: belongs to certificate"},
      {"two signing passwords",
       head + "[signing]\ncertificate = \"a.p12\"\npassword_env = \"P\"\npassword_file = \"p\"\n",
       "signing.password_file: name the password's variable or its file, not both"},
  };
  for (const FaultCase& test : cases) {
    std::string fault = Fault(test.text);
    // The fault has to start with the full path of the project file. This check also fails for a
    // project accepted by mistake, because Fault then returns "<no fault>".
    EXPECT_EQ(fault.find(scratch.Path("acme.toml")), 0u) << test.name << ": " << fault;
    EXPECT_NE(fault.find(test.expected), std::string::npos) << test.name << ": " << fault;
  }
}

TEST_F(ProjectFile, TextsAreStoredInTheCodePage) {
  // The project file is UTF-8 and the stored text is in code page 1252 unless the project says
  // otherwise: the two bytes C3 A9 become E9, and the three bytes of the euro sign become 80.
  Project western = Read("[product]\nname = \"Caf\xC3\xA9 \xE2\x82\xAC\"\n");
  EXPECT_EQ(western.settings.ProductName, "Caf\xE9 \x80");
  Project cyrillic = Read(
      "[product]\nname = "
      "\"Acme\"\n[languages.\"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\"]\n"
      "codepage = 1251\nmessages = { 21 = \"\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0\" "
      "}\n");
  ASSERT_EQ(cyrillic.settings.Languages.size(), 2u);  // English is kept, first
  // The codepage key inside a language table applies to the language's name as well as to its
  // messages. The first letter is D0 A0 in UTF-8 and the single byte D0 in code page 1251.
  EXPECT_EQ(cyrillic.settings.Languages[1].Name, "\xD0\xF3\xF1\xF1\xEA\xE8\xE9");
  EXPECT_EQ(cyrillic.settings.Languages[1].Messages.at(21), "\xCE\xF8\xE8\xE1\xEA\xE0");
}

}  // namespace

namespace {

// name=kind:value of each uninstall value, in order.
std::vector<std::string> UninstallValueTexts(const SettingsModel& settings) {
  // Flattening the records to texts lets one comparison check names, kinds, values, their number
  // and their order together, and a failure prints them in readable form.
  std::vector<std::string> texts;
  for (const UninstallValueSpec& value : settings.UninstallValues) {
    texts.push_back(value.name + "=" + std::to_string(value.kind) + ":" + value.value);
  }
  return texts;
}

// The reader adds values to the uninstall entry by itself. The first project takes them all from
// defaults; the second supplies a main program, links and one value of its own, which changes the
// icon and the list.
TEST_F(ProjectFile, UninstallEntryGetsIconSizeButtonsAndLinks) {
  scratch.Write("big.dat", std::string(2049, 'x'));  // with the 9 + 10 bytes above: 3 KiB
  Project project = Read(std::string(kMinimal) +
                         "[[files]]\nsource = \"big.dat\"\nname = \"data\\\\big.dat\"\n");
  // The size is the sum of the source files, rounded up to whole KiB: 9 + 10 + 2049 = 2068 bytes
  // is just over two, so 3 is stored. Without a main program, the icon is that of the uninstaller.
  EXPECT_EQ(UninstallValueTexts(project.settings),
            (std::vector<std::string>{"DisplayIcon=1:%UninstallDir%\\Uninstall.exe",
                                      "EstimatedSize=4:3", "NoModify=4:1", "NoRepair=4:1"}));

  project = Read(
      "[product]\nname = \"Acme\"\noptions = [\"uninstall\"]\nmain_program = \"bin/editor.exe\"\n"
      "about_url = \"https://acme.example/\"\nhelp_url = \"https://acme.example/help\"\n"
      "[[files]]\nsource = \"bin/editor.exe\"\nname = \"bin/editor.exe\"\n"
      "[[uninstall_values]]\nname = \"noREPAIR\"\nkind = \"number\"\nvalue = 0\n");
  // The project's "noREPAIR" suppresses the automatic "NoRepair", because value names are compared
  // without regard to case, and its spelling and its 0 are kept. The icon now comes from the main
  // program by its installed path, and a lone file of a few bytes still counts as 1 KiB.
  EXPECT_EQ(UninstallValueTexts(project.settings),
            (std::vector<std::string>{"noREPAIR=4:0", "DisplayIcon=1:%InstallDir%\\bin\\editor.exe",
                                      "EstimatedSize=4:1", "NoModify=4:1",
                                      "URLInfoAbout=1:https://acme.example/",
                                      "HelpLink=1:https://acme.example/help"}));

  // Without the uninstaller there is no entry to describe.
  EXPECT_TRUE(Read("[product]\nname = \"Acme\"\n").settings.UninstallValues.empty());
}

TEST_F(ProjectFile, MainProgramMustBeAnInstalledFile) {
  const std::string head = "[product]\nname = \"Acme\"\noptions = [\"uninstall\"]\n";
  // main_program is matched against the names files are installed under, not against their
  // sources. The entry here is installed as "editor.exe", so "bin/missing.exe" finds nothing; the
  // accepted project above had to give the name "bin/editor.exe" for its match.
  EXPECT_EQ(Fault(head + "main_program = \"bin/missing.exe\"\n[[files]]\nsource = \"bin/editor.exe\"\n"),
            scratch.Path("acme.toml") +
                ":4:16: error: product.main_program: no [[files]] entry of kind install (without a "
                "target) is installed as \"bin/missing.exe\"");
  // A font is in the project but is not of kind install, so it cannot be the main program even
  // though its name matches.
  EXPECT_NE(Fault(head + "main_program = \"acme.ttf\"\n[[files]]\nsource = \"fonts/acme.ttf\"\n"
                         "kind = \"font\"\ncaption = \"Acme\"\n"),
            "<no fault>");
  EXPECT_EQ(Fault("[product]\nname = \"Acme\"\nhelp_url = \"https://acme.example/\"\n"),
            scratch.Path("acme.toml") +
                ":3:12: error: product.help_url: describes the uninstall entry and needs the option "
                "\"uninstall\"");
}

// The rule concerns the start of each line in a message, not the tilde as such, and it applies to
// the uninstaller's messages, here numbers 15 and 74.
TEST_F(ProjectFile, UninstallerMessagesMayNotHoldALineStartingWithTilde) {
  const std::string head = "[product]\nname = \"Acme\"\n[languages.English]\nmessages = { ";
  EXPECT_NE(Fault(head + "15 = \"Remove?\\n~really\" }\n"), "<no fault>");
  EXPECT_NE(Fault(head + "74 = \"~\" }\n"), "<no fault>");
  // A tilde in the middle of a line passes for message 15. Message 42 may start with one, because
  // the rule does not cover that number.
  EXPECT_EQ(Fault(head + "15 = \"Remove ~ really?\", 42 = \"~ok\" }\n"), "<no fault>");
}

// A registry key that already begins with Software\ (in any case) is kept, with a warning naming
// the line; any other key passes in silence.
TEST_F(ProjectFile, ASoftwarePrefixedRegistryKeyIsWarnedAbout) {
  // "Softwarehouse\Acme" guards the comparison: the prefix counts only with its backslash, so a
  // longer first name that merely starts with the same letters stays silent.
  const struct {
    const char* key;
    const char* warning;  // empty: none
  } cases[] = {
      {"Acme\\\\Editor", ""},
      {"Softwarehouse\\\\Acme", ""},
      {"SOFTWARE\\\\Acme", "acme.toml:3:16: warning: product.registry_key: the installer puts "
                           "\"Software\\\" before the key itself, so this one lands in "
                           "Software\\SOFTWARE\\Acme\n"},
  };
  for (const auto& test : cases) {
    std::string text =
        std::string("[product]\nname = \"Acme\"\nregistry_key = \"") + test.key + "\"\n";
    // The expected warning begins with "acme.toml", so passing the whole text through scratch.Path
    // puts the scratch directory in front of it and gives the full message.
    std::string expected = test.warning[0] ? scratch.Path(test.warning) : "";
    EXPECT_EQ(Warnings(text), expected) << test.key;
    // A warning does not stop the reading: the same text still yields a project with its registry
    // key set.
    EXPECT_FALSE(Read(text).settings.ProductRegistry.empty());
  }
}

}  // namespace
