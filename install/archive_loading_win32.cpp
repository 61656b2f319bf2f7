// install/archive_loading_win32.cpp: what the installer does while its archive is read: the
// background window and the rules that need the product fields, the progress steps and the volume
// prompt.
#include "install/archive_loading.h"

#include <windows.h>

#include "archive/archive_header.h"
#include "archive/file_data.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/settings_defaults.h"
#include "archive/settings_load.h"
#include "core/fatal.h"
#include "core/system_folders.h"
#include "core/text_search.h"
#include "core/wow64.h"
#include "install/path_variables.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"
#include "ui/background_window.h"
#include "ui/progress_window.h"

namespace {

class InstallerSettingsActions : public SettingsActions {
 public:
  // The window shows the taskbar text at once; colours, picture and title follow once read. Quiet
  // mode shows none.
  void ShowBackgroundWindow() override {
    if (Process.QuietMode) return;
    Appearance.TaskbarText = Settings.TaskbarText;
    Appearance.FullScreen = Settings.FullScreen;
    CreateBackgroundWindow(Process.InstanceHandle, nullptr);
  }

  void ApplyProductRules() override {
    ApplySixtyFourBitRule();
    ApplyDirectoryDefaults();
  }

  void ApplyAppearance() override {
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
    if (!bitmap.IsEmpty()) Appearance.Picture.LoadFromBytes(bitmap.Data(), bitmap.Length());
    RepaintBackground();
  }

 private:
  // A 64-bit installation needs a 64-bit system, and sees its real system folders.
  static void ApplySixtyFourBitRule() {
    if (!Settings.ProductFlags.Has(kFlag64Bit)) return;
    if (!IsWow64()) {
      if (Process.AutomaticMode) ExitProgram();
      FatalFormat("Sorry, %s requires a 64-bit operating system.", Process.ProductName.Text());
    }
    void* previous = nullptr;
    if (!DisableFsRedirection(previous)) Settings.ProductFlags.Clear(kFlag64Bit);
  }

  static void ApplyDirectoryDefaults() {
    const String& product = Process.ProductName;
    bool registered = Settings.ProductFlags.Has(kFlagRegisterUninstall);
    Settings.SharedPath = DefaultSharedPath(Settings.SharedPath, Settings.Publisher, product,
                                            registered, GetCommonFilesFolder());
    Settings.ProductStartMenu =
        DefaultStartMenu(Settings.ProductStartMenu, Settings.Publisher, product);
    String& dir = Settings.DefaultInstallDir;
    if (dir.IsEmpty()) {
      dir = product;
    } else {
      ReplaceAll(dir, "<os>", Process.WindowsDir, true);
      ExpandPathVariables(dir);
    }
    PlaceInstallDir(dir, GetProgramFilesFolder(), Settings.ProductFlags.Has(kFlag64Bit));
  }
};

class InstallerFileDataPrompts : public FileDataPrompts {
 public:
  void ShowStep(int32_t number, int32_t percent) override { SetStep(number, percent); }

  // Cancel leads to the abort question, whose No lets the search go on. Nobody can bring the
  // volume in quiet mode: the run fails, and the log names the one missed.
  void AskForVolume(const String& text) override {
    if (Process.QuietMode) {
      NoteUnshown(MessageText(27).Text(), text.Text());
      Process.Outcome = kOutcomeFailed;
      ExitProgram();
    }
    int answer = MessageBoxA(OwnerWindow(), text.Text(), MessageText(27).Text(),
                             MB_OKCANCEL | MB_ICONQUESTION);
    if (answer != IDOK) ConfirmAbort();
  }
};

// The ring's second pass asks for volumes while the files are written: the prompts live as long
// as the process. Made when the file data is loaded, so no initialised global (with its table
// pointer) needs a writable section in the file.
InstallerFileDataPrompts* fileDataPrompts = nullptr;

}  // namespace

void LoadOwnSettings() {
  InstallerSettingsActions actions;
  LoadSettings(OwnArchiveHeader, actions);
  // The stored bytes are read and checked while the questions and the window come up.
  StartCheckingFileData();
}

void LoadOwnFileData() {
  CreateProgressWindow();
  if (!fileDataPrompts) fileDataPrompts = new InstallerFileDataPrompts();
  LoadFileData(*fileDataPrompts);
}
