// builder/project_product.cpp: the sections that name the product and shape its installer's
// appearance: [product], [appearance], [uninstaller], [batches] and [pages].
#include <ctype.h>

#include "archive/extensions.h"
#include "archive/settings_format.h"
#include "builder/path_variable_names.h"
#include "builder/project_names.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"
#include "builder/windows_names.h"

namespace {

// Options that act only on a product registered for removal.
const char* const kUninstallOnlyOptions[] = {
    "refuse-overwrite",          "uninstall-start-menu-shortcut", "ask-font-removal",
    "automatic-uninstall",       "remove-whole-directory",        "ask-shared-file-removal",
    "hide-uninstall-batch-1",    "hide-uninstall-batch-2",        "no-reinstall-question",
    "uninstaller-desktop-shortcut", "compare-versions",           "uninstall-folder-shortcut",
    "uninstaller-offers-restart"};

// Sets the flag of each listed name, then goes over the names a second time for those that need
// "uninstall". The second pass waits until the whole list is in the flags, so "uninstall" may
// stand after the options that depend on it.
void ReadOptions(ProjectTable& product, ProductFlags& flags) {
  const toml::node* node = product.Node("options");
  if (node == nullptr) return;
  if (!node->is_array()) product.FailKey("options", "expected a list: options = [\"uninstall\"]");
  std::vector<std::string> names;
  product.Utf8TextList("options", names);
  for (const std::string& name : names) {
    uint32_t bit = 0;
    // Tested ahead of the table lookup, so this name gets the message that points to [data]
    // packing and not the general list of options.
    if (name == "packed-data")
      product.FailKey("options", "packing is set with [data] packing = true or false");
    if (!FindNamedValue(OptionNames(), name, bit)) {
      product.FailKey("options", "\"" + name + "\" is not an option; the options are " +
                                     ListOfNames(OptionNames()));
    }
    flags.Set(static_cast<int32_t>(bit));
  }
  if (flags.Has(kFlagRegisterUninstall)) return;
  for (const std::string& name : names) {
    for (const char* only : kUninstallOnlyOptions) {
      if (name == only)
        product.FailKey("options", "\"" + name + "\" acts only with the option \"uninstall\"");
    }
  }
}

// Reads into a 64-bit local and narrows it only when Integer reports a value, so an absent key
// leaves the field as it was. The cast checks nothing: low and high must lie within the range of
// Number.
template <typename Number>
void ReadNumber(ProjectTable& table, const char* key, int64_t low, int64_t high, Number& field) {
  int64_t value = 0;
  if (table.Integer(key, low, high, value)) field = static_cast<Number>(value);
}

// The counterpart of ReadNumber for keys written as a word, which `names` turns into its code. The
// field keeps its earlier value when ReadNamed returns false, and every code in the table must fit
// Number.
template <typename Number>
void ReadCoded(ProjectTable& table, const char* key, const NameTable& names, Number& field) {
  uint32_t value = 0;
  if (ReadNamed(table, key, names, value)) field = static_cast<Number>(value);
}

// The installer puts "Software\" before the product's key itself; given twice it lands in
// Software\Software\... A warning, since such a key may be meant.
void WarnOfSoftwarePrefix(ProjectTable& product, const std::string& key) {
  // Kept in lower case because only the key's characters are folded below. "SOFTWARE\Acme"
  // matches; "SoftwareX" does not, since its ninth character is no backslash.
  const std::string prefix = "software\\";
  // A shorter key cannot hold the prefix, and the loop may then index the key without a check of
  // its own.
  if (key.size() < prefix.size()) return;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // The cast matters for letters beyond ASCII: where char is signed they are negative, and
    // tolower is undefined for negative values other than EOF.
    if (tolower(static_cast<unsigned char>(key[i])) != prefix[i]) return;
  }
  product.WarnKey("registry_key", "the installer puts \"Software\\\" before the key itself, so "
                                  "this one lands in Software\\" + key);
}

}  // namespace

namespace {

// The name, also the default installation folder when install_dir is not given.
void ReadProductName(ProjectTable& product, SettingsModel& settings) {
  std::string name;
  // An absent name, an empty one and one of blanks only all fail here, as find_first_not_of
  // returns npos for the empty text too.
  if (!product.Utf8Text("name", name) || name.find_first_not_of(" \t") == std::string::npos) {
    product.FailTable("the product needs its name: name = \"...\"");
  }
  settings.ProductName = product.ToCodePage(name, *product.Table().get("name"));
  // With install_dir given, the name is not used as a folder, so it need not pass the folder
  // checks that follow.
  if (product.Has("install_dir")) return;
  std::string fault = FolderNameFault(name);
  if (!fault.empty()) {
    product.FailKey("name", "\"" + name + "\" is also the default installation folder, and " +
                                fault + "; name the folder with install_dir = \"...\"");
  }
  // Only on this path does the name become a folder on disk; otherwise ReadInstallDir notes the
  // folder's own text.
  NoteStoredName(product, "name", name);
}

// install_dir = "Acme" (under Program Files), "C:\\Acme", "%Var%\\Acme", "<os>\\Acme" or
// "<master>".
void ReadInstallDir(ProjectTable& product, SettingsModel& settings) {
  std::string folder;
  if (!product.Utf8Text("install_dir", folder)) return;
  // An empty text is refused as well: to get the default folder the key has to be left out, not
  // left blank.
  if (folder.find_first_not_of(" \t") == std::string::npos)
    product.FailKey("install_dir", "the installation folder may not be blank");
  if (HoldsVariable(folder, "%InstallDir%"))
    product.FailKey("install_dir",
                    "the installation folder cannot be made of itself (%InstallDir%)");
  // Relies on ReadOptions having run. If the flags were still unset, a valid %SharedDir% would be
  // refused.
  if (HoldsVariable(folder, "%SharedDir%") && !settings.ProductFlags.Has(kFlagRegisterUninstall))
    product.FailKey("install_dir", "%SharedDir% is empty without the option \"uninstall\"");
  // Lower case serves the comparison only. "<Master>" is accepted, and the text stored below keeps
  // the project's spelling.
  std::string lower = LowerAscii(folder);
  if (lower == "<master>") {
    if (!settings.ProductFlags.Has(kFlagMasterProductRequired)) {
      product.FailKey("install_dir", "\"<master>\" is the master product's folder; name the "
                                     "master product: master_product = \"...\"");
    }
  } else {
    // "<master>" passes by these checks because it is a marker and not a path; as a folder name
    // its angle brackets would be invalid on Windows.
    std::string fault = FolderFault(folder);
    if (!fault.empty()) product.FailKey("install_dir", "\"" + folder + "\": " + fault);
    NoteStoredName(product, "install_dir", folder);
    WarnUnknownVariables(product, "install_dir", folder);
  }
  settings.DefaultInstallDir = product.ToCodePage(folder, *product.Table().get("install_dir"));
}

// shared_dir = "Acme Shared" (under Common Files) or a folder such as "C:\\Shared".
void ReadSharedDir(ProjectTable& product, SettingsModel& settings) {
  std::string folder;
  // An empty text counts as absent here and leaves SharedPath untouched, unlike install_dir, where
  // it is a fault.
  if (!product.Utf8Text("shared_dir", folder) || folder.empty()) return;
  std::string fault = FolderFault(folder);
  if (!fault.empty()) product.FailKey("shared_dir", "\"" + folder + "\": " + fault);
  NoteStoredName(product, "shared_dir", folder);
  WarnUnknownVariables(product, "shared_dir", folder);
  settings.SharedPath = product.ToCodePage(folder, *product.Table().get("shared_dir"));
}

// The password dialog takes at most this many characters (bytes of the code page).
const size_t kMaxPasswordLength = 64;

void ReadPassword(ProjectTable& product, SettingsModel& settings) {
  if (!product.Text("password", settings.InstallPassword)) return;
  // Measures the text as stored in the settings, not as written in the project. 64 bytes pass and
  // 65 fail.
  if (settings.InstallPassword.size() > kMaxPasswordLength) {
    product.FailKey("password", "the password dialog takes at most " +
                                    std::to_string(kMaxPasswordLength) +
                                    " characters, so nobody could type this one");
  }
  if (settings.ProductFlags.Has(kFlagAutomaticMode)) {
    product.FailKey("password", "the option \"automatic\" asks no questions, so nobody could "
                                "type the password");
  }
}

// Keys that mean something only with the option "uninstall".
void RefuseWithoutUninstall(ProjectTable& table, const SettingsModel& settings,
                            std::initializer_list<const char*> keys) {
  // Judges by presence alone, so a key is refused whatever its value. The first one found, in the
  // order of `keys`, is the one reported.
  if (settings.ProductFlags.Has(kFlagRegisterUninstall)) return;
  for (const char* key : keys) {
    if (table.Has(key)) table.FailKey(key, "this acts only with the option \"uninstall\"");
  }
}

}  // namespace

// The order of the reads matters. The options, rollback and master_product come first because the
// readers below test the product flags these set. The [uninstaller], [batches] and [[files]]
// readers test them too, so this section has to be read before those.
void ReadProductSection(ProjectTable& product, Project& project) {
  SettingsModel& settings = project.settings;
  product.Node("codepage");  // read before everything else (builder/project_reader.cpp)
  // Read with the languages (builder/project_languages.cpp).
  product.Node("languages");
  product.Node("default_language");
  ReadOptions(product, settings.ProductFlags);
  // An absent key keeps this default, so the flag is set unless the project writes rollback =
  // false.
  bool rollback = true;
  product.Flag("rollback", rollback);
  if (rollback) settings.ProductFlags.Set(kFlagRollback);
  if (product.Text("master_product", settings.MasterProduct))
    settings.ProductFlags.Set(kFlagMasterProductRequired);
  // The flag can come from the option or from the master_product key, so the name is checked once,
  // after both have been read.
  if (settings.ProductFlags.Has(kFlagMasterProductRequired) && settings.MasterProduct.empty()) {
    product.FailKey(
        "options",
        "master-product-required needs the master product's name: master_product = \"...\"");
  }
  ReadProductName(product, settings);
  product.Text("version", settings.DisplayVersion);
  product.Text("publisher", settings.Publisher);
  ReadInstallDir(product, settings);
  ReadWindowsName(product, "start_menu", NameKind::kFolderPath, settings.ProductStartMenu);
  if (product.Text("registry_key", settings.ProductRegistry))
    WarnOfSoftwarePrefix(product, settings.ProductRegistry);
  // Comes before the two keys are read, so that a project without the option hears of that and not
  // of some fault in the shared folder's name.
  RefuseWithoutUninstall(product, settings, {"shared_dir", "uninstall_key"});
  ReadSharedDir(product, settings);
  product.Text("uninstall_key", settings.UninstallKey);
  ReadPassword(product, settings);
  // The key by itself turns the upgrade warning on; the project need not name an option for it.
  if (product.Text("upgrade_from_version", settings.UpgradeFromVersion))
    settings.ProductFlags.Set(kFlagWarnUpgrade);
  ReadNamedMask(product, "excluded_systems", ExcludedSystemNames(), settings.ExcludedSystems);
  ReadCoded(product, "admin", AdminRequirementNames(), settings.AdminRequirement);
  ReadCoded(product, "shortcuts", ShortcutModeNames(), settings.ShortcutMode);
  ReadWindowsName(product, "desktop_folder", NameKind::kFolderPath, settings.DesktopFolder);
  ReadFileBytes(product, "desktop_folder_icon", settings.DesktopFolderIcon);
  ReadNumber(product, "message_count", kMinMessageCount, kMaxMessageCount, settings.MessageCount);
  UninstallEntryKeys& entry = project.uninstallEntry;
  if (product.Text("main_program", entry.mainProgram)) {
    // The place is saved because main_program has to name one of the [[files]], which are read
    // after this section. A fault found then can still point at this line and column.
    const toml::source_position& at = product.Node("main_program")->source().begin;
    entry.mainProgramLine = at.line;
    entry.mainProgramColumn = at.column;
  }
  product.Text("about_url", entry.aboutUrl);
  product.Text("help_url", entry.helpUrl);
  for (const char* key : {"main_program", "about_url", "help_url"}) {
    if (product.Has(key) && !settings.ProductFlags.Has(kFlagRegisterUninstall)) {
      product.FailKey(key, "describes the uninstall entry and needs the option \"uninstall\"");
    }
  }
  // Takes the name, version and publisher from the table a second time: the settings hold them in
  // the code page, while the version resource needs them in UTF-8.
  ReadBranding(product, project);
}

namespace {

// A bitmap file without its 14-byte file header, as the settings store it.
void ReadBackgroundBitmap(ProjectTable& appearance, std::vector<uint8_t>& bitmap) {
  const int kFileHeaderSize = 14;
  std::vector<uint8_t> file;
  if (!ReadFileBytes(appearance, "background_bitmap", file)) return;
  // The size is tested first, so the two signature bytes exist when they are read. The 4 is the
  // length field that opens the bitmap's info header: a file of 18 bytes is refused, one of 19
  // goes on to the signature test.
  if (file.size() <= kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') {
    appearance.FailKey("background_bitmap", "the file is not a bitmap (.bmp)");
  }
  // What is stored begins with the info header. The dropped part also held the offset of the
  // pixels, so code that draws the bitmap has to work that out from the info header and the colour
  // table.
  bitmap.assign(file.begin() + kFileHeaderSize, file.end());
}

}  // namespace

// No key here is checked against another or against a product flag, so the order of the reads
// carries no meaning. Numbers and coded words that are absent keep the values the settings already
// have.
void ReadAppearanceSection(ProjectTable& appearance, Project& project) {
  SettingsModel& settings = project.settings;
  appearance.Text("taskbar_text", settings.TaskbarText);
  ReadColor(appearance, "title_color", settings.TitleColor);
  ReadNumber(appearance, "title_shadow", 0, 255, settings.TitleShadow);
  ReadCoded(appearance, "title_position", TitlePositionNames(), settings.TitlePosition);
  appearance.Text("title_font", settings.TitleFont);
  ReadColor(appearance, "top_color", settings.TopColor);
  ReadColor(appearance, "bottom_color", settings.BottomColor);
  ReadBackgroundBitmap(appearance, settings.BackgroundBitmap);
  ReadNumber(appearance, "bitmap_size", 0, kMaxBitmapSize, settings.BitmapSize);
  ReadCoded(appearance, "stretch_mode", StretchModeNames(), settings.StretchMode);
  ReadCoded(appearance, "progress_position", ProgressPositionNames(), settings.ProgressPosition);
  ReadNumber(appearance, "minimum_step_time", 0, kMaxMinimumStepTime, settings.MinimumStepTime);
}

// Uses the flags that ReadProductSection set. Of the keys here only subdir is allowed without
// "uninstall"; the others are refused before any of them is read.
void ReadUninstallerSection(ProjectTable& uninstaller, Project& project) {
  SettingsModel& settings = project.settings;
  // The subfolder also holds Install.LOG and the files marked in_uninstall_folder, so it is kept
  // without the option "uninstall".
  RefuseWithoutUninstall(uninstaller, settings, {"name", "file_time", "patch_offset", "patch"});
  ReadWindowsName(uninstaller, "subdir", NameKind::kFolderPath, settings.UninstallSubdir);
  // kName admits a single name without folders, whereas subdir above may be a path several folders
  // deep.
  ReadWindowsName(uninstaller, "name", NameKind::kName, settings.UninstallerName);
  ReadStamp(uninstaller, "file_time", settings.UninstallerFileTime);
  bool hasOffset = uninstaller.Has("patch_offset");
  ReadNumber(uninstaller, "patch_offset", 1, 0x7FFFFFFF, settings.UninstallerPatchOffset);
  ReadFileBytes(uninstaller, "patch", settings.UninstallerPatch);
  // True when just one of the two keys is present, and the fault is then placed at that one. Both
  // together pass, and so does neither.
  if (hasOffset != uninstaller.Has("patch")) {
    uninstaller.FailKey(hasOffset ? "patch_offset" : "patch", "patch_offset and patch go together");
  }
}

void ReadBatchesSection(ProjectTable& batches, Project& project) {
  SettingsModel& settings = project.settings;
  // Only the two uninstall batches depend on the option; the other three run with the installer
  // and are accepted without it.
  RefuseWithoutUninstall(batches, settings, {"uninstall_1", "uninstall_2"});
  // Pairs each key with the settings field it fills, so the loop writes straight into the
  // settings. A new batch needs a line here, and one in the call above if it runs at removal.
  const std::pair<const char*, std::string*> texts[] = {
      {"pre_install", &settings.PreInstallBatch}, {"post_install", &settings.PostInstallBatch},
      {"exit", &settings.ExitBatch},              {"uninstall_1", &settings.UninstallBatch1},
      {"uninstall_2", &settings.UninstallBatch2}};
  for (const auto& text : texts) {
    // The flags tell whether %SharedDir% would be empty in the batch. A key for which ReadLines
    // returns false is not checked.
    if (ReadLines(batches, text.first, *text.second))
      RefuseEmptySharedDir(batches, text.first, *text.second, settings.ProductFlags);
  }
}

void ReadPagesSection(ProjectTable& pages, Project& project) {
  SettingsModel& settings = project.settings;
  // The pages are read first and counted afterwards, so an unreadable file is reported before an
  // excess of pages. Exactly kMaxLicensePages pages still pass.
  if (ReadTextFiles(pages, "license", settings.LicensePages) &&
      settings.LicensePages.size() > kMaxLicensePages) {
    pages.FailKey("license", "an installer shows at most " + std::to_string(kMaxLicensePages) +
                                 " licence pages");
  }
  // Read-me pages have a limit of their own; licence pages do not count towards it.
  if (ReadTextFiles(pages, "readme", settings.ReadmePages) &&
      settings.ReadmePages.size() > kMaxReadmePages) {
    pages.FailKey("readme", "an installer shows at most " + std::to_string(kMaxReadmePages) +
                                " read-me pages");
  }
}
