// tests/win32/make_shortcuts_test.cpp: MakeShortcuts over the archive's records: the desktop folder
// made once, the removal entries (none for permanent records), the log lines of bit 20, and the
// uninstaller's start-menu link always recorded.
#include "install/shortcuts.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "core/path_text.h"
#include "core/system_folders.h"
#include "install/install_log.h"
#include "install/removal_list.h"
#include "install/installation_run.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Removes `path` with everything below it.
void RemoveTree(const String& path) {
  // SHFileOperationA reads pFrom as a run of zero-terminated paths that stops at an empty one, so
  // the list needs one zero more than the string's own terminator.
  std::string list = Str(path) + std::string(1, '\0');
  SHFILEOPSTRUCTA operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = list.c_str();
  // The flags keep a confirmation or error box from stalling an unattended run. The result is not
  // looked at, since a test may never have made the folder that TearDown hands in.
  operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  SHFileOperationA(&operation);
}

ShortcutRecord Record(const char* name, const String& target, bool desktop, bool startMenu,
                      bool permanent) {
  ShortcutRecord record;
  record.Name = String(name);
  record.Target = target;
  record.OnDesktop = desktop;
  record.InStartMenu = startMenu;
  record.Permanent = permanent;
  return record;
}

class MakeShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // COM must be up on this thread before shell links can be made; TearDown pairs it with
    // CoUninitialize.
    CoInitialize(nullptr);
    // The folders land on the real desktop and in the real Programs folder, so the process id in
    // their names keeps two runs at the same time apart.
    std::string tag = std::to_string(GetCurrentProcessId());
    Settings = InstallSettings();
    Settings.DesktopFolder = String(("Xaru Test Folder " + tag).c_str());
    Settings.DesktopFolderIcon = String("icon bytes");
    Settings.ProductStartMenu = String(("Xaru Test Group " + tag).c_str());
    Settings.ProductFlags.Set(kFlagRegisterUninstall);
    Settings.ProductFlags.Set(kFlagStartMenuUninstallShortcut);
    Messages = MessageTable();
    Messages.LanguageCount = 1;
    Messages.MessageCount = 40;
    Messages.LanguageNames.Append(String("English"));
    // Each of the 40 messages gets an empty text first, because the next line writes through the
    // pointer that Find returns for message 33.
    for (int32_t n = 0; n < Messages.MessageCount; ++n) Messages.Texts.Append(String());
    *Messages.Find(33, 0) = String("Uninstall Test");
    Process.InstallDir = folder.JoinString("");
    // Without the closing backslash, the expectations can append "\\Desktop Icon.ico" and get a
    // single separator.
    Process.InstallDir.StripLast('\\');
    Installation.UninstallDir = Process.InstallDir;
    Installation.UninstallerPath = folder.JoinString("Uninstall.exe");
    Installation.UninstallerArguments = String("/u:\"Test\"");
    Installation.DesktopChanged = false;
    desktopFolder = JoinPath(GetDesktopFolder(), Settings.DesktopFolder);
    group = JoinPath(GetProgramsFolder(), Settings.ProductStartMenu);
    target = folder.JoinString("tool.exe");
    // The removal list, log and error report are globals that outlive a test. The tests compare
    // their whole text, so anything left from an earlier test would fail them.
    ClearRemovalList();
    InstallLogText.Clear();
    ErrorReport.Clear();
  }
  void TearDown() override {
    RemoveTree(desktopFolder);
    RemoveTree(group);
    Settings = InstallSettings();
    Messages = MessageTable();
    ClearRemovalList();
    InstallLogText.Clear();
    CoUninitialize();
  }

  ScratchFolder folder;
  String desktopFolder;
  String group;
  String target;
};

// Alpha is a removable desktop link; Beta goes on the desktop and in the start menu but is
// permanent. Together they show which outputs depend on permanence.
TEST_F(MakeShortcutsTest, FolderOnceRemovalUnlessPermanentAndLogLines) {
  Settings.ProductFlags.Set(kFlagLogEachFile);
  Settings.ExtraShortcuts.Append(Record("Alpha", target, true, false, false));
  Settings.ExtraShortcuts.Append(Record("Beta", target, true, true, true));
  MakeShortcuts();
  std::string desktop = Str(desktopFolder), menu = Str(group), dir = Str(Process.InstallDir);
  // Two records use the desktop folder, yet its Desktop.ini, folder and icon entries appear once,
  // ahead of the links. Beta adds no entry for either of its links, while the uninstaller's own
  // link closes the list.
  EXPECT_EQ(Str(UninstallList), desktop + "\\Desktop.ini\r\n~" + desktop + "\r\n" + dir +
                                    "\\Desktop Icon.ico\r\n" + desktop + "\\Alpha.LNK\r\n" + menu +
                                    "\\Uninstall Test.LNK\r\n");
  // Logging ignores permanence: Beta gets one line for each place it was put, so two records and
  // the uninstaller give four lines.
  EXPECT_EQ(Str(InstallLogText),
            "Desktop Folder Shortcut(Alpha) -> " + desktop + "\\Alpha.LNK\r\n" +
                "Desktop Folder Shortcut(Beta) -> " + desktop + "\\Beta.LNK\r\n" +
                "Start Menu Shortcut(Beta) -> " + menu + "\\Beta.LNK\r\n" +
                "Uninstaller Shortcut -> " + menu + "\\Uninstall Test.LNK\r\n");
  EXPECT_TRUE(ErrorReport.IsEmpty()) << Str(ErrorReport);
  EXPECT_TRUE(Installation.DesktopChanged);
  EXPECT_TRUE(PathPresent(desktop + "\\Beta.LNK"));
  // The icon file goes to the uninstall directory, which SetUp made equal to the install
  // directory, and holds the setting's bytes unchanged.
  EXPECT_EQ(GetFile(dir + "\\Desktop Icon.ico"), "icon bytes");
}

TEST_F(MakeShortcutsTest, WithoutBit20NothingIsLoggedAndNoDesktopRecordLeavesTheDesktopAlone) {
  // Gamma goes in the start menu only, so nothing may create the desktop folder or set
  // DesktopChanged.
  Settings.ExtraShortcuts.Append(Record("Gamma", target, false, true, false));
  MakeShortcuts();
  EXPECT_TRUE(InstallLogText.IsEmpty()) << Str(InstallLogText);
  EXPECT_FALSE(Installation.DesktopChanged);
  EXPECT_FALSE(PathPresent(Str(desktopFolder)));
  // The start-menu group itself gets no removal entry here, only the links inside it.
  EXPECT_EQ(Str(UninstallList),
            Str(group) + "\\Gamma.LNK\r\n" + Str(group) + "\\Uninstall Test.LNK\r\n");
}

TEST_F(MakeShortcutsTest, IconThatCannotBeWrittenIsReportedAndTheLinksAreStillMade) {
  // Neither "missing" nor "deeper" exists in the scratch folder, so the icon file cannot be
  // created there, while the desktop itself stays writable.
  Installation.UninstallDir = folder.JoinString("missing\\deeper");
  Settings.ExtraShortcuts.Append(Record("Delta", target, true, false, false));
  MakeShortcuts();
  std::string icon = Str(Installation.UninstallDir) + "\\Desktop Icon.ico";
  EXPECT_EQ(Str(ErrorReport), "Failed to create Desktop shortcut folder icon \"" + icon + "\"\r\n");
  EXPECT_TRUE(PathPresent(Str(desktopFolder) + "\\Delta.LNK"));
  // Without an icon file there is no Desktop.ini for the folder either, and the removal list must
  // not name an icon that was never written.
  EXPECT_FALSE(PathPresent(Str(desktopFolder) + "\\Desktop.ini"));
  EXPECT_EQ(Str(UninstallList).find("Desktop Icon.ico"), std::string::npos);
}

}  // namespace
