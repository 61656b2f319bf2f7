// install/uninstall_registration_win32.cpp: the uninstaller program, the uninstall key and
// Uninstall.DAT on the target system.
#include "install/uninstall_registration.h"

#include "install/extracted_file.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/program_file.h"
#include "archive/settings_format.h"
#include "archive/uninstaller_image.h"
#include "core/date_format.h"
#include "core/path_text.h"
#include "core/registry_key.h"
#include "core/whole_file_replace.h"
#include "install/associations.h"
#include "install/font_registration.h"
#include "install/install_log.h"
#include "install/journal_writer.h"
#include "install/path_variables.h"
#include "install/registry_value_table.h"
#include "install/removal_list.h"
#include "install/shared_files.h"
#include "install/uninstall_data.h"
#include "install/installation_run.h"
#include "process/process_state.h"
#include "install/uninstall_key.h"
#include "ui/background_window.h"

namespace {

// Puts the uninstaller on disk, fills the product's uninstall key and writes the data file that
// goes with them. RegisterUninstall does the first two: it opens the key once and hands it to
// three helpers, which copy product, appearance and archive-defined values out of the global
// settings and run state. WriteUninstallData is a separate entry point that composes the data file
// from the collected lists. Values written with kDeleteWhenEmpty vanish when empty, so a repeated
// installation does not keep an outdated one under those names.
const uint32_t kDeleteWhenEmpty = RegistryKey::kDeleteWhenEmpty;

void WriteText(RegistryKey& key, const char* name, const String& text, uint32_t flags) {
  key.WriteTextValue(name, text, flags);
}

// Rows 3 to 29 that come straight from the settings: what Windows lists, what the uninstaller
// needs to undo the installation, and the background window, which the uninstaller shows again.
const RegistryValueSlot kProductValues[] = {
    {"DisplayName", &Process.ProductName, kSlotText, 0},
    {"DisplayVersion", &Settings.DisplayVersion, kSlotText, kDeleteWhenEmpty},
    {"Publisher", &Settings.Publisher, kSlotText, kDeleteWhenEmpty},
    {"ProductRegistry", &Settings.ProductRegistry, kSlotText, kDeleteWhenEmpty},
    {"ProductStartMenu", &Settings.ProductStartMenu, kSlotText, kDeleteWhenEmpty},
    {"SharedPath", &Settings.SharedPath, kSlotText, kDeleteWhenEmpty},
    {"UninstallBatch1", &Settings.UninstallBatch1, kSlotText, kDeleteWhenEmpty},
    {"UninstallBatch2", &Settings.UninstallBatch2, kSlotText, kDeleteWhenEmpty},
    {"SharedFiles", &SharedFilesText, kSlotText, kDeleteWhenEmpty},
    {"UninstallSubdir", &Settings.UninstallSubdir, kSlotText, kDeleteWhenEmpty},
    {"ShortcutMode", &Settings.ShortcutMode, kSlotByte, kDeleteWhenEmpty},
    {"DisplayTitle", &Appearance.DisplayTitle, kSlotText, 0},
    {"TitleColor", &Settings.TitleColor, kSlotNumber, 0},
    {"TopColor", &Settings.TopColor, kSlotNumber, 0},
    {"MonoColor", &Settings.MonoColor, kSlotByte, 0},
    {"TitleShadow", &Settings.TitleShadow, kSlotByte, 0},
    {"TitlePosition", &Settings.TitlePosition, kSlotByte, 0},
    {"TitleFont", &Settings.TitleFont, kSlotText, 0},
    {"TaskbarText", &Settings.TaskbarText, kSlotText, 0},
};
const RegistryValueSlot kBitmapValues[] = {
    {"BitmapSize", &Settings.BitmapSize, kSlotNumber, 0},
    {"StretchMode", &Settings.StretchMode, kSlotNumber, 0},
};

// The rows that take a computation or a condition.
void WriteDerivedValues(RegistryKey& key) {
  int32_t major = 0;
  int32_t minor = 0;
  if (VersionNumbers(Settings.DisplayVersion, major, minor)) {
    key.WriteDword("VersionMajor", static_cast<uint32_t>(major), 0);
    key.WriteDword("VersionMinor", static_cast<uint32_t>(minor), 0);
  }
  WriteText(key, "ProductFonts", KeptFontsText(key.ReadString("ProductFonts", ""), FontsText),
            kDeleteWhenEmpty);
  // Signed, as the uninstaller reads it back; formatted by the system's printf.
  String flags;
  flags.Format("%I64d", static_cast<long long>(Settings.ProductFlags.Value()));
  WriteText(key, "ProductFlags", flags, 0);
  if (Settings.MonoColor) {
    key.DeleteValue("BottomColor");
  } else {
    key.WriteDword("BottomColor", Settings.BottomColor, 0);
  }
  if (Settings.ProductFlags.Has(kFlagSaveBackgroundBitmap)) WriteValueSlots(key, kBitmapValues, 2);
}

// Row 30: the archive's own values; a number of 0 (or no number) and an empty text delete theirs.
void WriteExtraValues(RegistryKey& key) {
  for (int32_t i = 0; i < Settings.UninstallValues.Count(); ++i) {
    const UninstallData& record = Settings.UninstallValues[i];
    String value(record.value);
    ExpandPathVariables(value);
    const char* name = record.name.Text();
    if (record.kind == kUninstallValueNumber) {
      // The number the text begins with, in its low 32 bits.
      key.WriteDword(name, static_cast<uint32_t>(TextToInt64(value.Text())), kDeleteWhenEmpty);
      continue;
    }
    uint32_t flags = kDeleteWhenEmpty;
    if (record.kind == kUninstallValueExpandable) flags |= RegistryKey::kExpandableType;
    key.WriteTextValue(name, value, flags);
  }
}

}  // namespace

String UninstallDataPath() {
  return JoinPath(Process.InstallDir, JoinPath(Settings.UninstallSubdir, kUninstallDataName));
}

void RegisterUninstall() {
  // A failed write is reported (or staged) by the writer itself; the key is written either way.
  WriteExtractedFile(Installation.UninstallerPath,
                     BytesContent(UninstallerImage.Data(), UninstallerImage.Length()),
                     Settings.UninstallerFileTime, ErrorReport, 0, true);
  String command = UninstallCommand(Installation.UninstallerPath, Installation.UninstallerArguments, false);
  String quietCommand =
      UninstallCommand(Installation.UninstallerPath, Installation.UninstallerArguments, true);
  RegistryKey key;
  if (OpenUninstallKey(key, Settings.UninstallKey.Text(), 0) == RegistryKey::kOpenFailed) {
    ErrorReport.Append(kUninstallKeyError);
    return;
  }
  WriteText(key, "UninstallString", command, 0);
  WriteText(key, "QuietUninstallString", quietCommand, 0);
  WriteText(key, "InstallSource", OwnFileOpenedPath(), 0);
  WriteValueSlots(key, kProductValues, sizeof(kProductValues) / sizeof(kProductValues[0]));
  WriteDerivedValues(key);
  WriteExtraValues(key);
  if (!key.ValueExists(kCreatedInstallDirValue)) {
    key.WriteDword(kCreatedInstallDirValue, Installation.InstallDirCreated ? 1 : 0, 0);
  }
  WriteText(key, "InstallLocation", Process.InstallDir, 0);
  WriteText(key, "InstallDate", FormatWithoutWords(Now(), kDefaultDateTimeFormat), 0);
  if (key.ReadString("UninstallString", "").Differs(command)) ErrorReport.Append(kUninstallKeyError);
  key.CloseEverything();
}

bool WriteUninstallData() {
  String text = ComposeUninstallData(UninstallList, UninstallerMessageText, AssociationRecords);
  String path = UninstallDataPath();
  JournalRewrite(path);
  return ReplaceWholeFile(path, text);
}
