// builder/project_product.cpp: the sections that name the product and shape its installer's
// appearance: [product], [appearance], [uninstaller], [batches] and [pages].
#include <ctype.h>
#include <stdio.h>

#include "archive/settings_format.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"

namespace {

void ReadOptions(ProjectTable& product, ProductFlags& flags) {
  std::vector<std::string> names;
  if (!product.TextList("options", names)) return;
  for (const std::string& name : names) {
    uint32_t bit = 0;
    if (name == "packed-data")
      product.FailKey("options", "packing is set with [data] packing = true or false");
    if (!FindNamedValue(OptionNames(), name, bit)) {
      product.FailKey("options", "\"" + name + "\" is not an option; the options are " +
                                     ListOfNames(OptionNames()));
    }
    flags.Set(static_cast<int32_t>(bit));
  }
}

template <typename Number>
void ReadNumber(ProjectTable& table, const char* key, int64_t low, int64_t high, Number& field) {
  int64_t value = 0;
  if (table.Integer(key, low, high, value)) field = static_cast<Number>(value);
}

template <typename Number>
void ReadCoded(ProjectTable& table, const char* key, const NameTable& names, Number& field) {
  uint32_t value = 0;
  if (ReadNamed(table, key, names, value)) field = static_cast<Number>(value);
}

// The installer puts "Software\" before the product's key itself; given twice it lands in
// Software\Software\... A warning, since such a key may be meant.
void WarnOfSoftwarePrefix(ProjectTable& product, const std::string& key) {
  const std::string prefix = "software\\";
  if (key.size() < prefix.size()) return;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (tolower(static_cast<unsigned char>(key[i])) != prefix[i]) return;
  }
  const toml::source_position& at = product.Node("registry_key")->source().begin;
  fprintf(stderr,
          "%s:%u:%u: warning: product.registry_key: the installer puts \"Software\\\" before the "
          "key itself, so this one lands in Software\\%s\n",
          product.Source().path.c_str(), at.line, at.column, key.c_str());
}

}  // namespace

void ReadProductSection(ProjectTable& product, Project& project) {
  SettingsModel& settings = project.settings;
  product.Node("codepage");  // read before everything else (builder/project_reader.cpp)
  if (!product.Text("name", settings.ProductName) || settings.ProductName.empty()) {
    product.FailTable("the product needs its name: name = \"...\"");
  }
  product.Text("version", settings.DisplayVersion);
  product.Text("publisher", settings.Publisher);
  product.Text("install_dir", settings.DefaultInstallDir);
  product.Text("start_menu", settings.ProductStartMenu);
  if (product.Text("registry_key", settings.ProductRegistry))
    WarnOfSoftwarePrefix(product, settings.ProductRegistry);
  product.Text("shared_dir", settings.SharedPath);
  product.Text("uninstall_key", settings.UninstallKey);
  product.Text("password", settings.InstallPassword);
  ReadOptions(product, settings.ProductFlags);
  if (product.Text("master_product", settings.MasterProduct))
    settings.ProductFlags.Set(kFlagMasterProductRequired);
  if (settings.ProductFlags.Has(kFlagMasterProductRequired) && settings.MasterProduct.empty()) {
    product.FailKey(
        "options",
        "master-product-required needs the master product's name: master_product = \"...\"");
  }
  if (product.Text("upgrade_from_version", settings.UpgradeFromVersion))
    settings.ProductFlags.Set(kFlagWarnUpgrade);
  ReadNamedMask(product, "excluded_systems", ExcludedSystemNames(), settings.ExcludedSystems);
  ReadCoded(product, "admin", AdminRequirementNames(), settings.AdminRequirement);
  ReadCoded(product, "shortcuts", ShortcutModeNames(), settings.ShortcutMode);
  product.Text("desktop_folder", settings.DesktopFolder);
  ReadFileBytes(product, "desktop_folder_icon", settings.DesktopFolderIcon);
  ReadNumber(product, "message_count", kMinMessageCount, kMaxMessageCount, settings.MessageCount);
  UninstallEntryKeys& entry = project.uninstallEntry;
  if (product.Text("main_program", entry.mainProgram)) {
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
  ReadBranding(product, project);
}

namespace {

// A bitmap file without its 14-byte file header, as the settings store it.
void ReadBackgroundBitmap(ProjectTable& appearance, std::vector<uint8_t>& bitmap) {
  const int kFileHeaderSize = 14;
  std::vector<uint8_t> file;
  if (!ReadFileBytes(appearance, "background_bitmap", file)) return;
  if (file.size() <= kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') {
    appearance.FailKey("background_bitmap", "the file is not a bitmap (.bmp)");
  }
  bitmap.assign(file.begin() + kFileHeaderSize, file.end());
}

}  // namespace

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

void ReadUninstallerSection(ProjectTable& uninstaller, Project& project) {
  SettingsModel& settings = project.settings;
  uninstaller.Text("subdir", settings.UninstallSubdir);
  uninstaller.Text("name", settings.UninstallerName);
  ReadStamp(uninstaller, "file_time", settings.UninstallerFileTime);
  bool hasOffset = uninstaller.Has("patch_offset");
  ReadNumber(uninstaller, "patch_offset", 1, 0x7FFFFFFF, settings.UninstallerPatchOffset);
  ReadFileBytes(uninstaller, "patch", settings.UninstallerPatch);
  if (hasOffset != uninstaller.Has("patch")) {
    uninstaller.FailKey(hasOffset ? "patch_offset" : "patch", "patch_offset and patch go together");
  }
  if (hasOffset && !settings.ProductFlags.Has(kFlagRegisterUninstall)) {
    uninstaller.FailKey("patch_offset", "the uninstaller patch needs the option \"uninstall\"");
  }
}

void ReadBatchesSection(ProjectTable& batches, Project& project) {
  SettingsModel& settings = project.settings;
  ReadLines(batches, "pre_install", settings.PreInstallBatch);
  ReadLines(batches, "post_install", settings.PostInstallBatch);
  ReadLines(batches, "exit", settings.ExitBatch);
  ReadLines(batches, "uninstall_1", settings.UninstallBatch1);
  ReadLines(batches, "uninstall_2", settings.UninstallBatch2);
}

void ReadPagesSection(ProjectTable& pages, Project& project) {
  SettingsModel& settings = project.settings;
  if (ReadTextFiles(pages, "license", settings.LicensePages) &&
      settings.LicensePages.size() > kMaxLicensePages) {
    pages.FailKey("license", "an installer shows at most " + std::to_string(kMaxLicensePages) +
                                 " licence pages");
  }
  if (ReadTextFiles(pages, "readme", settings.ReadmePages) &&
      settings.ReadmePages.size() > kMaxReadmePages) {
    pages.FailKey("readme", "an installer shows at most " + std::to_string(kMaxReadmePages) +
                                " read-me pages");
  }
}
