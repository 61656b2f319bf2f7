// builder/setting_names.cpp: the name tables of options and coded settings.
#include "builder/setting_names.h"

#include "archive/extensions.h"
#include "archive/file_entry.h"
#include "archive/product_flags.h"
#include "archive/settings_format.h"
#include "core/os_version.h"

// Maps the words of a project file to numeric settings and back. Each table is a function-local
// static, built on the first call and returned by reference, so the entries and their name
// pointers stay valid while the program runs. FindNamedValue goes from name to number, NameOfValue
// back, and ListOfNames, NamesOfMask and NamesOfOptions turn tables or bit sets into text. What a
// number means depends on its table: option values are bit positions, attribute values are masks,
// and others are plain codes.
const NameTable& OptionNames() {
  static const NameTable names = {
      {"refuse-overwrite", kFlagRefuseOverwrite},
      {"uninstall-start-menu-shortcut", kFlagStartMenuUninstallShortcut},
      {"uninstall", kFlagRegisterUninstall},
      {"ask-font-removal", kFlagAskFontRemoval},
      {"log-always", kFlagAlwaysWriteLog},
      {"directory-dialog", kFlagDirectoryDialog},
      {"automatic", kFlagAutomaticMode},
      {"automatic-uninstall", kFlagAutomaticUninstall},
      {"remove-whole-directory", kFlagRemoveWholeDirectory},
      {"replace-new-files-on-restart", kFlagReplaceNewFilesOnRestart},
      {"update-path", kFlagUpdatePath},
      {"restart-required", kFlagRestartRequired},
      {"save-background-bitmap", kFlagSaveBackgroundBitmap},
      {"master-product-required", kFlagMasterProductRequired},
      {"ask-shared-file-removal", kFlagAskSharedFileRemoval},
      {"verify-written-files", kFlagVerifyWrittenFiles},
      {"reset-attributes-on-retry", kFlagResetAttributesOnRetry},
      {"log-each-file", kFlagLogEachFile},
      {"no-cancel", kFlagNoCancel},
      {"no-completion-message", kFlagNoCompletionMessage},
      {"hide-pre-install-batch", kFlagHidePreInstallBatch},
      {"hide-post-install-batch", kFlagHidePostInstallBatch},
      {"hide-exit-batch", kFlagHideExitBatch},
      {"hide-uninstall-batch-1", kFlagHideUninstallBatch1},
      {"hide-uninstall-batch-2", kFlagHideUninstallBatch2},
      {"no-reinstall-question", kFlagNoReinstallQuestion},
      {"no-background-window", kFlagNoBackgroundWindow},
      {"confirm-directory", kFlagConfirmDirectory},
      {"check-stub", kFlagCheckStub},
      {"uninstaller-desktop-shortcut", kFlagUninstallerShortcutRecord},
      {"warnings-in-automatic-mode", kFlagWarningsInAutomaticMode},
      {"compare-versions", kFlagCompareVersions},
      {"refuse-network-directories", kFlagRefuseNetworkDirectories},
      {"uninstall-folder-shortcut", kFlagUninstallFolderShortcut},
      {"full-screen", kFlagFullScreen},
      {"restart-question-in-automatic-mode", kFlagRestartQuestionAutomatic},
      {"no-title-preview", kFlagNoTitlePreview},
      {"no-opening-question", kFlagNoOpeningQuestion},
      {"warn-upgrade", kFlagWarnUpgrade},
      {"uninstaller-offers-restart", kFlagUninstallerOffersRestart},
      {"save-readme-pages", kFlagSaveReadmePages},
      {"save-license-pages", kFlagSaveLicensePages},
      {"64-bit", kFlag64Bit},
      {"no-file-status", kFlagNoFileStatus},
      {"grant-users-rights", kFlagGrantUsersRights},
      {"exit-codes", kFlagExitCodes},
  };
  return names;
}

// The values are bits of one mask, so several names can be combined, and NamesOfMask can turn the
// mask back into names.
const NameTable& ExcludedSystemNames() {
  static const NameTable names = {
      {"other", kOsOther},
      {"win32s", kOsWin32s},
      {"windows-95", kOsWindows95},
      {"windows-98", kOsWindows98},
      {"windows-me", kOsWindowsMe},
      {"windows-nt-3", kOsWindowsNt3},
      {"windows-nt-4", kOsWindowsNt4},
      {"windows-2000", kOsWindows2000},
      {"windows-xp", kOsWindowsXp},
      {"windows-server-2003", kOsWindows2003},
      {"windows-vista", kOsWindowsVista},
  };
  return names;
}

// The codes exclude one another, so a setting holds exactly one of them; they are not bits to be
// combined.
const NameTable& AdminRequirementNames() {
  static const NameTable names = {{"none", 0}, {"required", 1}, {"recommended", 2}};
  return names;
}

const NameTable& ShortcutModeNames() {
  static const NameTable names = {{"current-user", 0}, {"all-users", 1}};
  return names;
}

// Codes 1 to 6 run left to right along the top and then the bottom; 0 means no title.
const NameTable& TitlePositionNames() {
  static const NameTable names = {{"none", 0},        {"top-left", 1},    {"top-centre", 2},
                                  {"top-right", 3},   {"bottom-left", 4}, {"bottom-centre", 5},
                                  {"bottom-right", 6}};
  return names;
}

// "whole-factor" is the 2 that a default-constructed SettingsModel starts with.
const NameTable& StretchModeNames() {
  static const NameTable names = {{"stretch", 0}, {"fit", 1}, {"whole-factor", 2}, {"tile", 3}};
  return names;
}

// Codes 1 to 6 match the title positions, but 0 means centred here and not "none", so the two
// tables cannot stand in for each other.
const NameTable& ProgressPositionNames() {
  static const NameTable names = {{"centre", 0},       {"top-left", 1},    {"top-centre", 2},
                                  {"top-right", 3},    {"bottom-left", 4}, {"bottom-centre", 5},
                                  {"bottom-right", 6}, {"left-centre", 7}, {"right-centre", 8},
                                  {"template", 9}};
  return names;
}

const NameTable& FileKindNames() {
  static const NameTable names = {
      {"install", kInstallFolder},
      {"shared", kSharedFolder},
      {"font", kFontsFolder},
      {"install-startup", kInstallFolderStartup},
      {"system", kSystemFolder},
      {"system-com-server", kSystemComServer},
      {"system-type-library", kSystemTypeLibrary},
      {"install-versioned", kInstallFolderVersioned},
  };
  return names;
}

const NameTable& PlacementNames() {
  static const NameTable names = {{"always", kPlaceAlways},
                                  {"never", kPlaceNever},
                                  {"if-exists", kPlaceIfExists},
                                  {"if-missing", kPlaceIfMissing}};
  return names;
}

// These are the Windows file attribute bits, to be or-ed together: "read-only" with "hidden" gives
// 0x3. Bits between them without a name, such as 0x10, cannot be set by name.
const NameTable& AttributeNames() {
  static const NameTable names = {{"read-only", 0x1}, {"hidden", 0x2},      {"system", 0x4},
                                  {"archive", 0x20},  {"temporary", 0x100}, {"offline", 0x1000}};
  return names;
}

// The code also decides how the condition's value is read: 1 to 3 compare a date, 4 to 6 a size. A
// stored code above 6 has no name here, so NameOfValue returns null for it.
const NameTable& DeletionConditionNames() {
  static const NameTable names = {{"always", 0},      {"date-equal", 1}, {"older-than", 2},
                                  {"newer-than", 3},  {"size-equal", 4}, {"size-at-least", 5},
                                  {"size-at-most", 6}};
  return names;
}

// "text" is 1, the default kind of an UninstallValueSpec.
const NameTable& UninstallValueKindNames() {
  static const NameTable names = {
      {"text", 1}, {"expandable", kUninstallValueExpandable}, {"number", kUninstallValueNumber}};
  return names;
}

// The match is exact, including case, and the first one wins. `value` is left untouched when
// nothing matches, so a caller's default survives a false return.
bool FindNamedValue(const NameTable& table, const std::string& name, uint32_t& value) {
  for (const NamedValue& entry : table) {
    if (name != entry.name) continue;
    value = entry.value;
    return true;
  }
  return false;
}

// If two entries shared a value, the earlier one would be returned. The pointer belongs to the
// table and must not be freed.
const char* NameOfValue(const NameTable& table, uint32_t value) {
  for (const NamedValue& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return nullptr;
}

// Keeps the table's order: the admin requirements give "none, required, recommended". An empty
// table gives an empty text.
std::string ListOfNames(const NameTable& table) {
  std::string list;
  for (const NamedValue& entry : table)
    list += (list.empty() ? "" : ", ") + std::string(entry.name);
  return list;
}

namespace {

// Puts the separator only between names, so a list neither starts nor ends with a comma.
std::string JoinName(const std::string& names, const std::string& name) {
  return names.empty() ? name : names + ", " + name;
}

}  // namespace

// Goes from the lowest bit up, whatever the table's order. With the attribute table, 0x11 gives
// "read-only, bit 4", because 0x10 has no entry there. A zero mask gives an empty text.
std::string NamesOfMask(const NameTable& table, uint64_t mask) {
  std::string names;
  for (int bit = 0; bit < 64; ++bit) {
    if ((mask >> bit & 1) == 0) continue;
    // Table values are 32 bits wide, so higher bits cannot have a name; the test also keeps `1u`
    // from being shifted by 32 or more, which is undefined.
    const char* name = bit < 32 ? NameOfValue(table, 1u << bit) : nullptr;
    names = JoinName(names, name ? name : "bit " + std::to_string(bit));
  }
  return names;
}

std::string NamesOfOptions(uint64_t flags) {
  std::string names;
  for (int bit = 0; bit < 64; ++bit) {
    if ((flags >> bit & 1) == 0) continue;
    const char* name = NameOfValue(OptionNames(), static_cast<uint32_t>(bit));
    if (bit == kFlagPackedFileData) name = "(packed file data)";
    if (bit == kFlagRollback) name = "rollback";
    names = JoinName(names, name ? name : "bit " + std::to_string(bit));
  }
  return names;
}
