// install/shortcuts_win32.cpp: MakeShortcuts over the three record lists, the desktop folder with
// its Desktop.ini and icon, and the uninstaller's shortcuts.
#include "install/shortcuts.h"

#include <windows.h>

#include "install/file_loop.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "core/directories.h"
#include "core/file_attributes.h"
#include "core/file_utils.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "core/system_folders.h"
#include "install/install_log.h"
#include "install/journal_writer.h"
#include "install/path_variables.h"
#include "install/removal_list.h"
#include "install/shell_links.h"
#include "install/shortcut_rules.h"
#include "install/installation_run.h"
#include "archive/message_format.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "ui/progress_window.h"

Vector<ShortcutRecord> UninstallerShortcutRecords;

namespace {

const char kDesktopIniName[] = "Desktop.ini";
const char kDesktopIconName[] = "Desktop Icon.ico";
const uint32_t kSystemAttribute = 0x4;
const uint32_t kHiddenSystemAttributes = 0x6;

// The desktop folder of this run; empty until the first desktop record builds it.
String desktopFolder;

bool AllUsers() { return Settings.ShortcutMode == 1; }
bool LogsShortcuts() { return Settings.ProductFlags.Has(kFlagLogEachFile); }

// A made link: logged with bit 20 ("<kind>(<name>) -> <path>"), recorded unless permanent.
void RecordLink(const char* kind, const ShortcutRecord& record, const String& link) {
  if (LogsShortcuts()) {
    InstallLogText.AppendFormat("%s(%s) -> %s\r\n", kind, record.Name.Text(), link.Text());
  }
  if (!record.Permanent) AddRemovalEntry(link, kRemoveFile);
}

// Desktop.ini names the icon, the icon file goes, the folder becomes a system folder and its
// Desktop.ini hidden and system, so the shell shows the folder with the icon.
void GiveDesktopFolderIcon(const String& folder) {
  String icon = JoinPath(Installation.UninstallDir, kDesktopIconName);
  JournalRewrite(icon);
  if (!WriteFileFromBytes(icon, Settings.DesktopFolderIcon)) {
    ErrorReport.AppendFormat("Failed to create Desktop shortcut folder icon \"%s\"\r\n",
                             icon.Text());
    return;
  }
  String ini = JoinPath(folder, kDesktopIniName);
  // An existing folder keeps its Desktop.ini and attribute bits of before if the run is undone.
  JournalInPlaceChange(ini);
  JournalAttributes(folder);
  JournalAttributes(ini);
  WritePrivateProfileStringA(".ShellClassInfo", "IconFile", icon.Text(), ini.Text());
  WritePrivateProfileStringA(".ShellClassInfo", "IconIndex", "0", ini.Text());
  AddRemovalEntry(icon, kRemoveFile);
  SetAttributeBits(folder, kSystemAttribute, kSystemAttribute);
  SetAttributeBits(ini, kHiddenSystemAttributes, kHiddenSystemAttributes);
}

// Built once, by the first desktop record; a folder that cannot be made is reported and the
// links are still attempted.
const String& DesktopFolder() {
  if (!desktopFolder.IsEmpty()) return desktopFolder;
  String base = AllUsers() ? GetCommonDesktopFolder() : GetDesktopFolder();
  JoinPathTo(desktopFolder, base, Settings.DesktopFolder);
  if (!CreateDirectoryTree(desktopFolder)) {
    ErrorReport.AppendFormat("Failed to create directory %s: %s\r\n", desktopFolder.Text(),
                             LastErrorText().Text());
  }
  AddRemovalEntry(JoinPath(desktopFolder, kDesktopIniName), kRemoveFile);
  AddRemovalEntry(desktopFolder, kRemoveDirectory);
  if (!Settings.DesktopFolderIcon.IsEmpty()) GiveDesktopFolderIcon(desktopFolder);
  return desktopFolder;
}

// The record's texts as the links take them: expanded, the tilde form, the name, the icon.
void PrepareRecord(ShortcutRecord& record) {
  ExpandPathVariables(record.Arguments);
  ExpandPathVariables(record.WorkingDir);
  record.WorkingDir.Unquote();
  if (record.WorkingDir.IsEmpty() || !DirectoryExists(record.WorkingDir)) {
    record.WorkingDir = Process.InstallDir;
  }
  ApplyTildeForm(record);
  if (record.ExpandTarget) ExpandPathVariables(record.Target);
  if (record.Name.IsEmpty()) record.Name = MessageWith(38, "s", NameOf(record.Target).Text());
  MakeAbsolute(record.Icon, Installation.UninstallDir.Text());
}

void MakeDesktopLink(const ShortcutRecord& record) {
  Installation.DesktopChanged = true;
  String link;
  bool made = false;
  const char* kind = "Desktop Shortcut";
  if (Settings.DesktopFolder.IsEmpty()) {
    made = MakeDesktopShortcut(record.Name, record.Target, record.Arguments, record.WorkingDir,
                               record.Icon, AllUsers(), link);
  } else {
    kind = "Desktop Folder Shortcut";
    JoinPathTo(link, DesktopFolder(), record.Name);
    made = CreateShellLink(link, record.Target, record.Arguments, record.WorkingDir, record.Icon);
  }
  if (made) {
    RecordLink(kind, record, link);
  } else {
    AppendErrorLine(ErrorReport, link.Text());
  }
}

void MakeStartMenuLink(const ShortcutRecord& record) {
  String first, second;
  if (!MakeStartMenuShortcut(JoinPath(Settings.ProductStartMenu, record.Name), record.Target,
                             record.Arguments, record.WorkingDir, record.Icon, AllUsers(), first,
                             second)) {
    AppendErrorLine(ErrorReport, first.Text());
    return;
  }
  RecordLink("Start Menu Shortcut", record, first);
  if (!record.Permanent) AddRemovalEntry(second, kRemoveFile);  // an empty path is ignored
}

void MakeStartupLink(const ShortcutRecord& record) {
  String link = JoinPath(AllUsers() ? GetCommonStartupFolder() : GetStartupFolder(), record.Name);
  if (CreateShellLink(link, record.Target, record.Arguments, record.WorkingDir, record.Icon)) {
    RecordLink("Startup Shortcut", record, link);
  } else {
    AppendErrorLine(ErrorReport, link.Text());
  }
}

void MakeRecordLinks(ShortcutRecord record) {
  PrepareRecord(record);
  if (record.OnDesktop) MakeDesktopLink(record);
  if (record.InStartMenu) MakeStartMenuLink(record);
  if (record.InStartup) MakeStartupLink(record);
}

void MakeEachRecord(const Vector<ShortcutRecord>& records) {
  for (int32_t i = 0; i < records.Count(); ++i) MakeRecordLinks(records[i]);
}

// The uninstaller's own links are always recorded for removal.
void RecordUninstallerLink(const String& link) {
  if (LogsShortcuts()) InstallLogText.AppendFormat("Uninstaller Shortcut -> %s\r\n", link.Text());
  AddRemovalEntry(link, kRemoveFile);
}

void MakeUninstallerLinks() {
  const String& target = Installation.UninstallerPath;
  const String& arguments = Installation.UninstallerArguments;
  String none;
  if (Settings.ProductFlags.Has(kFlagStartMenuUninstallShortcut)) {
    String first, second;
    if (MakeStartMenuShortcut(JoinPath(Settings.ProductStartMenu, MessageText(33)), target,
                              arguments, none, none, AllUsers(), first, second)) {
      RecordUninstallerLink(first);
      AddRemovalEntry(second, kRemoveFile);
    } else {
      AppendErrorLine(ErrorReport, first.Text());
    }
  }
  if (Settings.ProductFlags.Has(kFlagUninstallFolderShortcut)) {
    String link = JoinPath(Installation.UninstallDir, MessageText(33));
    if (CreateShellLink(link, target, arguments, none, none)) {
      RecordUninstallerLink(link);
    } else {
      AppendErrorLine(ErrorReport, link.Text());
    }
  }
}

}  // namespace

void AddUninstallerShortcutRecord() {
  ShortcutRecord& record = UninstallerShortcutRecords.AppendNew();
  record.OnDesktop = 1;
  record.Target = Installation.UninstallerPath;
  record.Arguments = Installation.UninstallerArguments;
  record.Name = MessageText(33);
}

void MakeShortcuts() {
  Installation.DesktopChanged = false;
  MakeEachRecord(Settings.ExtraShortcuts);
  MakeEachRecord(FileShortcutRecords);
  MakeEachRecord(UninstallerShortcutRecords);
  if (Settings.ProductFlags.Has(kFlagRegisterUninstall)) MakeUninstallerLinks();
  SetProgress(95);
  WaitStepTime(Settings.MinimumStepTime);
}
