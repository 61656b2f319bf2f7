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

// Turns shortcut records into link files, log lines and removal entries. MakeShortcuts walks the
// three record lists; each record is copied, completed by PrepareRecord and handed to the desktop,
// start-menu and startup makers its flags select. A link that fails is reported in ErrorReport and
// the run goes on. The desktop folder is built on first need and its path shared through
// desktopFolder. AddUninstallerShortcutRecord has to run before MakeShortcuts, and after the
// uninstaller's path and arguments are set, for its record to be made.
Vector<ShortcutRecord> UninstallerShortcutRecords;

namespace {

const char kDesktopIniName[] = "Desktop.ini";
const char kDesktopIconName[] = "Desktop Icon.ico";
const uint32_t kSystemAttribute = 0x4;
const uint32_t kHiddenSystemAttributes = 0x6;

// The desktop links' folder of this run; empty until the first desktop record builds it.
String desktopFolder;

// Only mode 1 means all users; any other value selects the current user's folders.
bool AllUsers() { return Settings.ShortcutMode == 1; }
bool LogsShortcuts() { return Settings.ProductFlags.Has(kFlagLogEachFile); }

// A made link: logged with bit 20 ("<kind>(<name>) -> <path>", or "<kind> -> <path>" without a
// name), recorded for removal unless permanent. A link that was not made is reported.
void RecordLink(bool made, const char* kind, const char* name, bool permanent, const String& link) {
  if (!made) {
    AppendErrorLine(ErrorReport, link.Text());
    return;
  }
  if (LogsShortcuts()) {
    if (name) {
      InstallLogText.AppendFormat("%s(%s) -> %s\r\n", kind, name, link.Text());
    } else {
      InstallLogText.AppendFormat("%s -> %s\r\n", kind, link.Text());
    }
  }
  if (!permanent) AddRemovalEntry(link, kRemoveFile);
}

// The link `name` in `folder` (RecordLink's `kind`, `logName` and `permanent`).
void MakeFolderLink(const String& folder, const String& name, const String& target,
                    const String& arguments, const String& workingDir, const String& icon,
                    const char* kind, const char* logName, bool permanent) {
  String link = JoinPath(folder, name);
  bool made = CreateShellLink(link, target, arguments, workingDir, icon);
  RecordLink(made, kind, logName, permanent, link);
}

// The record's link in `folder`.
void MakeRecordLink(const String& folder, const ShortcutRecord& record, const char* kind) {
  MakeFolderLink(folder, record.Name, record.Target, record.Arguments, record.WorkingDir,
                 record.Icon, kind, record.Name.Text(), record.Permanent);
}

// The folder's Desktop.ini (`ini`) names the icon, the icon file goes, the folder becomes a system
// folder and its Desktop.ini hidden and system, so the shell shows the folder with the icon.
void GiveDesktopFolderIcon(const String& folder, const String& ini) {
  String icon = JoinPath(Installation.UninstallDir, kDesktopIconName);
  JournalRewrite(icon);
  if (!WriteFileFromBytes(icon, Settings.DesktopFolderIcon)) {
    ErrorReport.AppendFormat("Failed to create Desktop shortcut folder icon \"%s\"\r\n",
                             icon.Text());
    return;
  }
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

// The folder of the desktop links: the desktop itself, or the product's folder on it. Built once,
// by the first desktop record; a folder that cannot be made is reported and the links are still
// attempted.
const String& DesktopFolder() {
  if (!desktopFolder.IsEmpty()) return desktopFolder;
  JoinPathTo(desktopFolder, ShortcutDesktop(), Settings.DesktopFolder);
  if (Settings.DesktopFolder.IsEmpty()) return desktopFolder;
  if (!CreateDirectoryTree(desktopFolder)) {
    ErrorReport.AppendFormat("Failed to create directory %s: %s\r\n", desktopFolder.Text(),
                             LastErrorText().Text());
  }
  String ini = JoinPath(desktopFolder, kDesktopIniName);
  AddRemovalEntry(ini, kRemoveFile);
  AddRemovalEntry(desktopFolder, kRemoveDirectory);
  if (!Settings.DesktopFolderIcon.IsEmpty()) GiveDesktopFolderIcon(desktopFolder, ini);
  return desktopFolder;
}

// The record's texts as the links take them: expanded, the tilde form, the name, the icon.
void PrepareRecord(ShortcutRecord& record) {
  // Arguments are expanded before ApplyTildeForm splits them, so variables inside a quoted target
  // are already resolved when it becomes Target.
  ExpandPathVariables(record.Arguments);
  ExpandPathVariables(record.WorkingDir);
  record.WorkingDir.Unquote();
  // A working directory that is empty or does not exist at this moment is replaced by the
  // installation directory.
  if (record.WorkingDir.IsEmpty() || !DirectoryExists(record.WorkingDir)) {
    record.WorkingDir = Process.InstallDir;
  }
  ApplyTildeForm(record);
  if (record.ExpandTarget) ExpandPathVariables(record.Target);
  // The default name is taken from Target, so it must wait for the tilde form and the expansion
  // above.
  if (record.Name.IsEmpty()) record.Name = MessageWith(38, "s", NameOf(record.Target).Text());
  MakeAbsolute(record.Icon, Installation.UninstallDir.Text());
}

void MakeDesktopLink(const ShortcutRecord& record) {
  Installation.DesktopChanged = true;
  const char* kind =
      Settings.DesktopFolder.IsEmpty() ? "Desktop Shortcut" : "Desktop Folder Shortcut";
  MakeRecordLink(DesktopFolder(), record, kind);
}

// The link `name` in the product's start-menu folder (RecordLink's `kind`, `logName` and
// `permanent`), with its second copy on Windows 95 and 98.
void MakeMenuLink(const String& name, const String& target, const String& arguments,
                  const String& workingDir, const String& icon, const char* kind,
                  const char* logName, bool permanent) {
  String first, second;
  bool made = MakeStartMenuShortcut(JoinPath(Settings.ProductStartMenu, name), target, arguments,
                                    workingDir, icon, AllUsers(), first, second);
  RecordLink(made, kind, logName, permanent, first);
  if (made && !permanent) AddRemovalEntry(second, kRemoveFile);  // an empty path is ignored
}

void MakeStartMenuLink(const ShortcutRecord& record) {
  MakeMenuLink(record.Name, record.Target, record.Arguments, record.WorkingDir, record.Icon,
               "Start Menu Shortcut", record.Name.Text(), record.Permanent);
}

void MakeStartupLink(const ShortcutRecord& record) {
  MakeRecordLink(AllUsers() ? GetCommonStartupFolder() : GetStartupFolder(), record,
                 "Startup Shortcut");
}

// The record is passed by value because PrepareRecord rewrites its texts and the source lists are
// constant.
void MakeRecordLinks(ShortcutRecord record) {
  PrepareRecord(record);
  // The flags are independent: one record can give a desktop, a start-menu and a startup link.
  if (record.OnDesktop) MakeDesktopLink(record);
  if (record.InStartMenu) MakeStartMenuLink(record);
  if (record.InStartup) MakeStartupLink(record);
}

void MakeEachRecord(const Vector<ShortcutRecord>& records) {
  for (int32_t i = 0; i < records.Count(); ++i) MakeRecordLinks(records[i]);
}

// The uninstaller's own links are always recorded for removal.
const char kUninstallerKind[] = "Uninstaller Shortcut";

void MakeUninstallerLinks() {
  const String& target = Installation.UninstallerPath;
  const String& arguments = Installation.UninstallerArguments;
  String none;
  String name = MessageText(33);
  if (Settings.ProductFlags.Has(kFlagStartMenuUninstallShortcut)) {
    MakeMenuLink(name, target, arguments, none, none, kUninstallerKind, nullptr, false);
  }
  if (Settings.ProductFlags.Has(kFlagUninstallFolderShortcut)) {
    MakeFolderLink(Installation.UninstallDir, name, target, arguments, none, none, kUninstallerKind,
                   nullptr, false);
  }
}

}  // namespace

String ShortcutDesktop() { return AllUsers() ? GetCommonDesktopFolder() : GetDesktopFolder(); }

void AddUninstallerShortcutRecord() {
  ShortcutRecord& record = UninstallerShortcutRecords.AppendNew();
  // Only the desktop is asked for here; the start-menu and uninstall-folder links come from
  // MakeUninstallerLinks under their own flags.
  record.OnDesktop = 1;
  record.Target = Installation.UninstallerPath;
  record.Arguments = Installation.UninstallerArguments;
  record.Name = MessageText(33);
}

void MakeShortcuts() {
  // Cleared first so that the flag reflects this call's desktop records alone.
  Installation.DesktopChanged = false;
  MakeEachRecord(Settings.ExtraShortcuts);
  MakeEachRecord(FileShortcutRecords);
  MakeEachRecord(UninstallerShortcutRecords);
  // Both uninstaller links depend on this flag as well as on their own, so without it neither is
  // made.
  if (Settings.ProductFlags.Has(kFlagRegisterUninstall)) MakeUninstallerLinks();
  // Reached even after failed links, since those are only reported.
  SetProgress(95);
  WaitStepTime(Settings.MinimumStepTime);
}
