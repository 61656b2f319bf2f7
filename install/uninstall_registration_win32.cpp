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
#include "core/number_text.h"
#include "core/path_text.h"
#include "core/registry_key.h"
#include "core/variant.h"
#include "core/whole_file_replace.h"
#include "install/associations.h"
#include "install/font_registration.h"
#include "install/install_log.h"
#include "install/journal_writer.h"
#include "install/path_variables.h"
#include "install/removal_list.h"
#include "install/shared_files.h"
#include "install/uninstall_data.h"
#include "install/installation_run.h"
#include "process/process_state.h"
#include "install/uninstall_key.h"
#include "ui/background_window.h"

namespace {

const uint32_t kDeleteWhenEmpty = RegistryKey::kDeleteWhenEmpty;

void WriteText(RegistryKey& key, const char* name, const String& text, uint32_t flags) {
  key.WriteTextValue(name, text, flags);
}

// Rows 3 to 18: what Windows lists and what the uninstaller needs to undo the installation.
void WriteProductValues(RegistryKey& key) {
  WriteText(key, "DisplayName", Process.ProductName, 0);
  WriteText(key, "InstallSource", OwnFileOpenedPath(), 0);
  WriteText(key, "DisplayVersion", Settings.DisplayVersion, kDeleteWhenEmpty);
  WriteText(key, "Publisher", Settings.Publisher, kDeleteWhenEmpty);
  int32_t major = 0;
  int32_t minor = 0;
  if (VersionNumbers(Settings.DisplayVersion, major, minor)) {
    key.WriteDword("VersionMajor", static_cast<uint32_t>(major), 0);
    key.WriteDword("VersionMinor", static_cast<uint32_t>(minor), 0);
  }
  WriteText(key, "ProductRegistry", Settings.ProductRegistry, kDeleteWhenEmpty);
  WriteText(key, "ProductStartMenu", Settings.ProductStartMenu, kDeleteWhenEmpty);
  WriteText(key, "SharedPath", Settings.SharedPath, kDeleteWhenEmpty);
  WriteText(key, "ProductFonts", KeptFontsText(key.ReadString("ProductFonts", ""), FontsText),
            kDeleteWhenEmpty);
  WriteText(key, "ProductFlags", Int64Text(static_cast<int64_t>(Settings.ProductFlags.Value())), 0);
  WriteText(key, "UninstallBatch1", Settings.UninstallBatch1, kDeleteWhenEmpty);
  WriteText(key, "UninstallBatch2", Settings.UninstallBatch2, kDeleteWhenEmpty);
  WriteText(key, "SharedFiles", SharedFilesText, kDeleteWhenEmpty);
  WriteText(key, "UninstallSubdir", Settings.UninstallSubdir, kDeleteWhenEmpty);
  key.WriteDword("ShortcutMode", Settings.ShortcutMode, kDeleteWhenEmpty);
}

// Rows 19 to 29: the background window, which the uninstaller shows again.
void WriteAppearanceValues(RegistryKey& key) {
  WriteText(key, "DisplayTitle", Appearance.DisplayTitle, 0);
  key.WriteDword("TitleColor", Settings.TitleColor, 0);
  key.WriteDword("TopColor", Settings.TopColor, 0);
  if (Settings.MonoColor) {
    key.DeleteValue("BottomColor");
  } else {
    key.WriteDword("BottomColor", Settings.BottomColor, 0);
  }
  key.WriteDword("MonoColor", Settings.MonoColor ? 1 : 0, 0);
  key.WriteDword("TitleShadow", Settings.TitleShadow, 0);
  key.WriteDword("TitlePosition", Settings.TitlePosition, 0);
  WriteText(key, "TitleFont", Settings.TitleFont, 0);
  WriteText(key, "TaskbarText", Settings.TaskbarText, 0);
  if (!Settings.ProductFlags.Has(kFlagSaveBackgroundBitmap)) return;
  key.WriteDword("BitmapSize", Settings.BitmapSize, 0);
  key.WriteDword("StretchMode", Settings.StretchMode, 0);
}

// Row 30: the archive's own values; a number of 0 (or no number) and an empty text delete theirs.
void WriteExtraValues(RegistryKey& key) {
  for (int32_t i = 0; i < Settings.UninstallValues.Count(); ++i) {
    const UninstallData& record = Settings.UninstallValues[i];
    String value(record.value);
    ExpandPathVariables(value);
    Variant variant(value);
    uint32_t flags = kDeleteWhenEmpty;
    if (record.kind == kUninstallValueExpandable) flags |= RegistryKey::kExpandableType;
    if (record.kind == kUninstallValueNumber) variant.ChangeToUnsigned32();
    key.WriteValue(record.name.Text(), variant, flags);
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
  WriteProductValues(key);
  WriteAppearanceValues(key);
  WriteExtraValues(key);
  if (!key.ValueExists(kCreatedInstallDirValue)) {
    key.WriteDword(kCreatedInstallDirValue, Installation.InstallDirCreated ? 1 : 0, 0);
  }
  WriteText(key, "InstallLocation", Process.InstallDir, 0);
  WriteText(key, "InstallDate", Format(Now(), kDefaultDateTimeFormat), 0);
  if (key.ReadString("UninstallString", "").Differs(command)) ErrorReport.Append(kUninstallKeyError);
  key.CloseEverything();
}

bool WriteUninstallData() {
  String text = ComposeUninstallData(UninstallList, UninstallerMessageText, AssociationRecords);
  JournalRewrite(UninstallDataPath());
  return ReplaceWholeFile(UninstallDataPath(), text);
}
