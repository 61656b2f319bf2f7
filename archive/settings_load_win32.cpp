// archive/settings_load_win32.cpp: loading the settings, in the order the fields' actions need:
// the background window exists before any later message can appear, and the directory defaults
// need the product name and the 64-bit rule.
#include "archive/settings_load.h"

#include "archive/checksum.h"
#include "archive/extension_flags.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/payload.h"
#include "archive/scramble.h"
#include "archive/settings_defaults.h"
#include "archive/settings_format.h"
#include "archive/settings_reader.h"
#include "archive/uninstaller_image.h"
#include "archive/unpack.h"
#include "core/system_folders.h"
#include "core/text_search.h"
#include "core/wow64.h"
#include "install/path_variables.h"
#include "startup/exit.h"
#include "startup/fatal.h"
#include "startup/process_state.h"
#include "ui/background_window.h"

namespace {

// Loads the settings block into Settings and Messages and applies it directly to the process, the
// install directories and the background window. A single stream runs through three reader stages,
// with the window, the 64-bit rule and the directory defaults placed between them. Settings
// carries the values from the readers to these steps, and Process.ProductName must be settled
// before the rule and the defaults use it.
void FailOn(int32_t code) {
  if (code != 0) CorruptArchive(code);
}

// The window shows the taskbar text at once; colours, picture and title follow once read.
void ShowBackgroundWindow() {
  Appearance.TaskbarText = Settings.TaskbarText;
  Appearance.FullScreen = Settings.FullScreen;
  CreateBackgroundWindow(Process.InstanceHandle, nullptr);
}

// A 64-bit installation needs a 64-bit system, and sees its real system folders.
void ApplySixtyFourBitRule() {
  if (!Settings.ProductFlags.Has(kFlag64Bit)) return;
  if (!IsWow64()) {
    // An automatic run ends here without showing the message.
    if (Process.AutomaticMode) ExitProgram();
    FatalFormat("Sorry, %s requires a 64-bit operating system.", Process.ProductName.Text());
  }
  void* previous = nullptr;
  // If redirection cannot be turned off, the installation goes on with the flag cleared, so
  // ApplyDirectoryDefaults then treats it as a 32-bit one.
  if (!DisableFsRedirection(previous)) Settings.ProductFlags.Clear(kFlag64Bit);
}

void ApplyDirectoryDefaults() {
  const String& product = Process.ProductName;
  bool registered = Settings.ProductFlags.Has(kFlagRegisterUninstall);
  Settings.SharedPath = DefaultSharedPath(Settings.SharedPath, Settings.Publisher, product,
                                          registered, GetCommonFilesFolder());
  Settings.ProductStartMenu =
      DefaultStartMenu(Settings.ProductStartMenu, Settings.Publisher, product);
  String& dir = Settings.DefaultInstallDir;
  if (dir.IsEmpty()) {
    // The bare product name skips the replacements below, so text in it that looks like a path
    // variable stays as it is. PlaceInstallDir then makes it absolute: "Tool" ends as "C:\Program
    // Files\Tool" when that is the folder.
    dir = product;
  } else {
    ReplaceAll(dir, "<os>", Process.WindowsDir, true);
    ExpandPathVariables(dir);
  }
  // The flag is read here and not earlier because ApplySixtyFourBitRule may have cleared it.
  PlaceInstallDir(dir, GetProgramFilesFolder(), Settings.ProductFlags.Has(kFlag64Bit));
}

void ApplyAppearance() {
  Appearance.TitleColor = Settings.TitleColor;
  Appearance.TitleShadow = Settings.TitleShadow;
  Appearance.TitlePosition = Settings.TitlePosition;
  Appearance.TitleFont = Settings.TitleFont;
  Appearance.TopColor = Settings.TopColor;
  Appearance.BottomColor = Settings.BottomColor;
  Appearance.MonoColor = Settings.MonoColor;
  Appearance.BitmapSize = static_cast<int32_t>(Settings.BitmapSize);
  Appearance.StretchMode = static_cast<int32_t>(Settings.StretchMode);
  const String& bitmap = Settings.BackgroundBitmap;
  // An empty blob means the archive brings no picture, so Picture is left alone.
  if (!bitmap.IsEmpty()) Appearance.Picture.LoadFromBytes(bitmap.Data(), bitmap.Length());
  RepaintBackground();
}

}  // namespace

void LoadSettings(ArchiveHeader& header) {
  String block = static_cast<String&&>(header.settingsBlock);
  Unscramble(block, header.settingsKey);
  if (!Unpack(block)) CorruptArchive(kCodeSettingsUnpack);
  SettingsStream stream(static_cast<String&&>(block));

  ReadLeadFields(stream, Settings);
  // The flag can only switch the mode on; without it, a value set earlier stays.
  // ApplySixtyFourBitRule depends on the result.
  if (Settings.ProductFlags.Has(kFlagAutomaticMode)) Process.AutomaticMode = true;
  bool background = !Settings.ProductFlags.Has(kFlagNoBackgroundWindow) && !Process.QuietMode;
  if (background) ShowBackgroundWindow();
  // The checksum covers the whole unpacked block, however far the stream has read, so the test can
  // wait until the window exists.
  if (Checksum(stream.Block().Data(), stream.Block().Length()) != header.settingsKey) {
    CorruptArchive(kCodeSettingsChecksum);
  }
  Process.ExitCodes = Settings.ProductFlags.Has(kFlagExitCodes);

  FailOn(ReadProductFields(stream, Settings));
  if (Process.ProductName.IsEmpty()) Process.ProductName = Settings.ProductName;
  ApplySixtyFourBitRule();
  ApplyDirectoryDefaults();

  FailOn(ReadRemainingFields(stream, OwnPayload.ownFileSize, Settings, Messages));
  // UninstallKey is read in the last stage, so its default cannot be applied together with the
  // directory defaults.
  Settings.UninstallKey = DefaultUninstallKey(Settings.UninstallKey, Process.ProductName);
  ApplyAppearance();
  BuildUninstallerImage(Settings.ProductFlags.Has(kFlagCheckStub), Settings.UninstallerPatchOffset,
                        Settings.UninstallerPatch);
}
