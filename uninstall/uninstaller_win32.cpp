// uninstall/uninstaller_win32.cpp: Uninstall, the removal of an installed product in its fixed
// order, from the product's uninstall key and its Uninstall.DAT.
#include "uninstall/uninstaller.h"

#include <windows.h>

#include "archive/extensions.h"
#include "archive/install_settings.h"
#include "archive/message_format.h"
#include "archive/messages.h"
#include "core/directories.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/font_registry.h"
#include "core/os_version.h"
#include "core/path_text.h"
#include "core/privileges.h"
#include "core/protected_folders.h"
#include "core/registry_key.h"
#include "core/shell_notify.h"
#include "core/system_folders.h"
#include "core/wow64.h"
#include "install/associations.h"
#include "install/batch_file.h"
#include "install/fonts.h"
#include "install/install_log.h"
#include "install/installation_run.h"
#include "install/path_update.h"
#include "install/removal_list.h"
#include "install/rollback.h"
#include "install/shortcut_rules.h"
#include "install/shared_files.h"
#include "install/uninstall_data.h"
#include "install/uninstall_key.h"
#include "install/uninstall_registration.h"
#include "process/exit.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"
#include "ui/background_window.h"
#include "ui/error_box.h"
#include "ui/progress_window.h"
#include "uninstall/association_removal.h"
#include "uninstall/shared_release.h"
#include "uninstall/uninstall_rules.h"
#include "ui/message_windows.h"


// Carries out the removal of one product and keeps the folder names that the self-delete batch
// needs later. Uninstall opens the product's registry key, restores settings, messages and the
// removal list into shared state, asks for confirmation, and then passes one Run object through
// the steps. Failures are collected as text in run.errors, and whether that text is empty decides
// at the end if the uninstall entry goes and what is reported. The flags and InstallDir must be
// read first, because the later steps depend on them.
UninstallState Uninstallation;

namespace {

const char kNotInstalled[] = "No product named '%s' is installed.";
const char kNoAccess[] =
    "Unable to access the uninstall information for:\r\n%s\r\n\r\nThe uninstallation cannot be performed.";
const char kCorrupt[] =
    "The uninstall information for %s is corrupt.\r\n\r\nThe uninstallation cannot be performed.";
const char kSharedReleaseError[] =
    "REGISTRY ERROR:  Unable to adjust shared file reference counts.\r\n\r\n";
const char kFolderKept[] = "\r\n\r\n%s was kept: it existed before the installation.";
const int32_t kStepTime = 500;
const int32_t kMostStartMenuLevels = 20;

// Message numbers of the uninstaller.
const int32_t kErrorsText = 10;
const int32_t kDoneCaption = 15;
const int32_t kWarningCaption = 20;
const int32_t kDoneText = 34;
const int32_t kConfirmText = 53;
const int32_t kUninstallCaption = 55;
const int32_t kFontQuestion = 56;
const int32_t kFontCaption = 57;
const int32_t kNotRemoved = 58;
const int32_t kStepFiles = 68;
const int32_t kStepRegistry = 69;
const int32_t kStepFonts = 67;
const int32_t kStepAssociations = 70;
const int32_t kRestartQuestion = 74;

// Meaningful only after OpenProductKey has stored the product's option word in Settings.
bool Flag(int32_t bit) { return Settings.ProductFlags.Has(bit); }

int Ask(HWND owner, const String& text, int32_t caption, UINT style) {
  return MessageBoxA(owner, text.Text(), MessageText(caption).Text(), style);
}

// What one run keeps between its steps.
struct Run {
  String name;
  // The uninstall key stays open from OpenProductKey on, since later steps still read their values
  // from it. ReleaseShared also opens the counts key through this object for a while.
  RegistryKey key;
  UninstallDataContents data;
  String fontsText;
  uint32_t shortcutMode = 0;
  // One line for each file that stayed, with a registry failure put in front. Any text here keeps
  // the uninstall entry and makes the run fail.
  String errors;
  bool folderKept = false;  // remove-whole-directory met a folder the installation did not create
};

// Steps 1 to 5: the key, the names and the option word. False after the warning.
bool OpenProductKey(Run& run) {
  String path = JoinPath(String(kUninstallKeyPath), run.name);
  if (!RegistryKey::SoftwareKeyExists(path.Text(), false)) {
    WarningBox(kNotInstalled, run.name.Text());
    return false;
  }
  if (OpenUninstallKey(run.key, run.name.Text(), 0) == RegistryKey::kOpenFailed) {
    WarningBox(kNoAccess, Process.ProductName.Text());
    return false;
  }
  run.key.ReadText("DisplayName", Process.ProductName);
  if (Process.ProductName.IsBlank()) Process.ProductName = run.name;
  run.key.ReadText("InstallLocation", Process.InstallDir);
  if (Process.InstallDir.IsBlank()) {
    WarningBox(kCorrupt, Process.ProductName.Text());
    return false;
  }
  uint64_t flags = static_cast<uint64_t>(run.key.ReadString("ProductFlags", "").FirstInt64());
  Settings.ProductFlags.low = static_cast<uint32_t>(flags);
  Settings.ProductFlags.high = static_cast<uint32_t>(flags >> 32);
  if (Flag(kFlagAutomaticUninstall)) Process.AutomaticMode = true;
  Process.ExitCodes = Flag(kFlagExitCodes);
  void* previous = nullptr;
  if (Flag(kFlag64Bit) && !DisableFsRedirection(previous)) Settings.ProductFlags.Clear(kFlag64Bit);
  return true;
}

uint32_t ReadNumber(const RegistryKey& key, const char* name, uint32_t fallback) {
  // The value passes through a signed read and back with its bits unchanged, so a number above
  // 2147483647 survives the trip.
  return static_cast<uint32_t>(key.ReadInt(name, static_cast<int32_t>(fallback)));
}

// Step 6: the installation's appearance and the texts the later steps need.
void RestoreAppearance(Run& run) {
  const RegistryKey& key = run.key;
  key.ReadText("DisplayTitle", Appearance.DisplayTitle);
  Appearance.TitleColor = ReadNumber(key, "TitleColor", GetSysColor(COLOR_WINDOWTEXT));
  Appearance.TopColor = ReadNumber(key, "TopColor", GetSysColor(COLOR_WINDOW));
  Appearance.BottomColor = ReadNumber(key, "BottomColor", 0);
  Appearance.MonoColor = key.ReadBool("MonoColor", true);
  Appearance.TitleShadow = static_cast<uint8_t>(ReadNumber(key, "TitleShadow", 1));
  Appearance.TitlePosition = static_cast<uint8_t>(ReadNumber(key, "TitlePosition", 0));
  key.ReadText("TitleFont", Appearance.TitleFont);
  key.ReadText("TaskbarText", Appearance.TaskbarText);
  Appearance.FullScreen = Flag(kFlagFullScreen);
  key.ReadText("UninstallSubdir", Uninstallation.UninstallSubdir);
  JoinPathTo(Uninstallation.UninstallDir, Process.InstallDir, Uninstallation.UninstallSubdir);
  Settings.UninstallSubdir = Uninstallation.UninstallSubdir;
  key.ReadText("ProductFonts", run.fontsText);
  run.shortcutMode = ReadNumber(key, "ShortcutMode", 0);
  if (Flag(kFlagSaveBackgroundBitmap)) {
    String picture = JoinPath(Uninstallation.UninstallDir, kBackgroundFileName);
    Appearance.Picture.LoadFromFile(picture.Text());
    Appearance.StretchMode = static_cast<int32_t>(ReadNumber(key, "StretchMode", 0));
    Appearance.BitmapSize = static_cast<int32_t>(ReadNumber(key, "BitmapSize", 0));
  } else {
    Appearance.BitmapSize = 0;
  }
  if (!Flag(kFlagNoBackgroundWindow) && !Process.QuietMode) {
    CreateBackgroundWindow(Process.InstanceHandle, nullptr);
  }
}

// The uninstaller's message table is Uninstall.DAT's strings, as language 0.
void LoadMessages(const Vector<StoredMessage>& stored) {
  // A fresh table: the texts go, the tokens are taken again at the next lookup.
  Messages.LanguageNames.Clear();
  Messages.Texts.Clear();
  Messages.CurrentLanguage = 0;
  Messages.TokensTaken = false;
  Messages.LanguageCount = 1;
  Vector<String>& texts = Messages.Texts;
  for (int32_t i = 0; i < stored.Count(); ++i) {
    const StoredMessage& message = stored[i];
    while (texts.Count() <= message.number) texts.AppendNew();
    texts[message.number] = message.text;
  }
  Messages.MessageCount = texts.Count();
}

// Step 7: Uninstall.DAT by its reader rules; a missing or unreadable file reads as empty.
void ReadRemovalData(Run& run) {
  String text;
  ReadFileToString(UninstallDataPath(), text);  // empty on every failure
  ReadUninstallData(text, run.data);
  LoadMessages(run.data.messages);
  AssociationRecords.Clear();
  for (int32_t i = 0; i < run.data.associations.Count(); ++i) {
    const AssociationRecord& record = run.data.associations[i];
    AppendAssociationRecord(AssociationRecords, record.extension, record.className, record.verb);
  }
}

// Step 8: the one question before anything is removed.
void Confirm() {
  if (Process.AutomaticMode) return;
  if (MessageBoxOfMessages(OwnerWindow(), kConfirmText, kUninstallCaption,
                           MB_YESNO | MB_ICONQUESTION) != IDYES) {
    ExitProgram();
  }
}

void RunFirstBatch(Run& run) {
  String batch = run.key.ReadString("UninstallBatch1", "");
  if (batch.IsEmpty()) return;
  RunBatch(Process.InstallDir, Flag(kFlagHideUninstallBatch1), batch);
  // Dropped as soon as it has been run: if a later step fails and the entry stays, the next run
  // does not start this batch again.
  run.key.DeleteValue("UninstallBatch1");
}

void RemoveAssociations(const Run& run) {
  if (run.data.associations.Count() == 0) return;
  SetStep(kStepAssociations, 1);
  // RemoveAssociation gets the same backup name for every record, derived from the product name
  // that OpenProductKey settled.
  String backupName = BackupValueName(Process.ProductName);
  for (int32_t i = 0; i < run.data.associations.Count(); ++i) {
    RemoveAssociation(run.data.associations[i], backupName);
  }
  // Sent once after the loop rather than for each record, so the shell refreshes a single time.
  NotifyAssociationsChanged();
  WaitStepTime(kStepTime);
}

bool FontConfirmed(const String& face) {
  // Automatic mode, or a product that did not ask for the question, counts as a yes.
  if (Process.AutomaticMode || !Flag(kFlagAskFontRemoval)) return true;
  return Ask(OwnerWindow(), MessageWith(kFontQuestion, "s", face.Text()), kFontCaption,
             MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void RemoveFonts(Run& run) {
  if (run.fontsText.IsEmpty()) return;
  SetStep(kStepFonts, 5);
  String face, fileName;
  bool removed = false;
  while (PopFontPair(run.fontsText, face, fileName)) {  // the text is used up
    if (!FontConfirmed(face)) continue;
    RemoveFontValue(face.Text());
    String path = JoinPath(GetFontsFolder(), fileName);
    RemoveFontResourceA(path.Text());
    RemoveFontResourceA(fileName.Text());
    RemoveFile(path, 0);
    removed = true;
  }
  run.key.WriteTextValue("ProductFonts", "", RegistryKey::kDeleteWhenEmpty);
  if (removed) BroadcastFontChange();
  WaitStepTime(kStepTime);
}

// Removes `folder` (used up) and then each parent folder it leaves empty, at most `levels` of them,
// stopping at a folder that stays or at `top`, which is never removed.
void RemoveEmptiedFolders(String& folder, const String& top, int32_t levels) {
  for (int32_t level = 0; level < levels; ++level) {
    if (SamePath(folder, top) || !RemoveDirectory(folder)) return;
    folder.StripLast('\\');
    if (!KeepDirectory(folder)) return;
  }
}

// Steps 13 and 14: the files of the list (a file that stays is listed again and reported), the
// class keys, then the directories longest first, each with its emptied parents up to InstallDir.
void RemoveListedItems(Run& run) {
  MarkStepStart();
  ClearRemovalList();
  Vector<String> directories;
  const Vector<RemovalItem>& items = run.data.removals;
  String notRemoved = MessageText(kNotRemoved);
  for (int32_t i = 0; i < items.Count(); ++i) {
    const RemovalItem& item = items[i];
    if (item.path.IsEmpty()) continue;
    if (item.kind == kRemoveDirectory) {
      directories.Append(item.path);
      continue;
    }
    if (item.kind == kRemoveClassKey) {
      run.key.DeleteKeyPath(HKEY_CLASSES_ROOT, item.path.Text(), 0);
      continue;
    }
    // A run that could not delete a file rewrote the list without its directory lines: the
    // folders of the files it names are tried again (only empty ones go).
    String folder = DirectoryOf(item.path);
    bool known = directories.Count() > 0 && SamePath(directories[directories.Count() - 1], folder);
    bool below = TreeHolds(Process.InstallDir, folder) && !SamePath(folder, Process.InstallDir);
    if (!known && below) directories.Append(folder);
    // Under wine every window call is a round trip to the server: the bar and the status line
    // follow at the pace of a person's eye, and a missing file costs a look only when the
    // deletion failed.
    // 32 bits hold 80 * i: a 32-bit process cannot hold 53 million items of 50 bytes or more.
    PaceProgress(10 + static_cast<int32_t>(80u * static_cast<uint32_t>(i) /
                                           static_cast<uint32_t>(items.Count())));
    PaceStatus(item.path.Text());
    ShowPacedProgress();
    if (RemoveFile(item.path, 0) || !FileExists(item.path)) continue;
    run.errors.AppendFormat("%s %s\r\n", notRemoved.Text(), item.path.Text());
    AddRemovalEntry(item.path, kRemoveFile);
  }
  FlushPacedProgress();
  SortLongestFirst(directories);
  for (int32_t i = 0; i < directories.Count(); ++i) {
    String& directory = directories[i];  // the list is not needed afterwards
    SetStatus(directory.Text());
    RemoveEmptiedFolders(directory, Process.InstallDir, String::kAll);
  }
}

// Step 15: the log goes; Uninstall.DAT keeps only what could not be removed.
void RewriteRemovalData() {
  WaitStepTime(kStepTime);
  SetStep(kStepFiles, 90);
  RemoveFile(JoinPath(Uninstallation.UninstallDir, kInstallLogName), 0);
  WriteUninstallData();
  ClearRemovalList();
}

// The product's folder `menu` below the programs folder `programs`, with its emptied levels up
// to, never including, the programs folder.
void RemoveMenuFolder(const String& programs, const String& menu) {
  String folder = JoinPath(programs, menu);
  RemoveEmptiedFolders(folder, programs, kMostStartMenuLevels);
}

// Step 16; on Windows 95 and 98 an all-users product also has its links' second copies in the
// user's own menu.
void RemoveStartMenuFolder(const Run& run) {
  String menu = run.key.ReadString("ProductStartMenu", "");
  if (menu.IsBlank()) return;  // the programs folder itself is not the product's
  bool allUsers = run.shortcutMode == 1;
  String programs = allUsers ? GetCommonProgramsFolder() : GetProgramsFolder();
  RemoveMenuFolder(programs, menu);
  String own = GetProgramsFolder();
  if (WantsSecondStartMenuLink(IsWin95Or98(), allUsers, programs, own)) RemoveMenuFolder(own, menu);
}

void ReleaseShared(Run& run) {
  String shared = run.key.ReadString("SharedFiles", "");
  if (shared.IsEmpty()) return;
  if (run.key.OpenSoftware(kSharedCountsKey, false, 0) == RegistryKey::kOpenFailed) {
    run.errors.Replace(0, 0, kSharedReleaseError);
    return;
  }
  ReleaseSharedFiles(run.key, shared, !Process.AutomaticMode && Flag(kFlagAskSharedFileRemoval));
  run.key.Close();
}

// The product's own keys (ProductRegistryKeys) under one root: the path with its subtree, then its
// parents while empty.
void RemoveProductKeys(RegistryKey& key, HKEY root, const Vector<String>& paths) {
  for (int32_t i = 0; i < paths.Count(); ++i) {
    uint32_t flags = i == 0 ? 0 : RegistryKey::kOnlyIfEmpty;
    if (key.DeleteKeyPath(root, paths[i].Text(), flags) != RegistryKey::kDeleted) return;
  }
}

int32_t CreationRecord(const RegistryKey& key) {
  // Existence is tested first because a missing value would otherwise read as 0, which means that
  // the folder existed before the installation.
  if (!key.ValueExists(kCreatedInstallDirValue)) return kNoCreationRecord;
  return key.ReadInt(kCreatedInstallDirValue, 0) != 0 ? 1 : 0;
}

void RemoveWholeDirectory(Run& run) {
  switch (DecideWholeDirectory(Flag(kFlagRemoveWholeDirectory), CreationRecord(run.key))) {
    case kKeepDirectory:
      return;
    case kRemoveDirectoryIfEmpty:
      run.folderKept = true;
      // The uninstaller's folder goes before InstallDir, which cannot be empty while that folder
      // is still inside it.
      RemoveDirectory(Uninstallation.UninstallDir);
      RemoveDirectory(Process.InstallDir);
      return;
    case kRemoveDirectoryTree:
      // RemoveTree refuses the system's folders and every folder above one.
      RemoveTree(Process.InstallDir, 0);
      return;
  }
}

// Steps 16 to 19: start menu, shared files, the product's keys and the whole directory.
void RemoveRegistrations(Run& run) {
  RemoveStartMenuFolder(run);
  ReleaseShared(run);
  RemoveDirectory(run.key.ReadString("SharedPath", ""));
  WaitStepTime(kStepTime);
  SetStep(kStepRegistry, 95);
  String productRegistry = run.key.ReadString("ProductRegistry", "");
  if (!productRegistry.IsEmpty()) {
    Vector<String> paths = ProductRegistryKeys(productRegistry);
    RemoveProductKeys(run.key, HKEY_LOCAL_MACHINE, paths);
    RemoveProductKeys(run.key, HKEY_CURRENT_USER, paths);
    run.key.DeleteValue("ProductRegistry");
  }
  WaitStepTime(kStepTime);
  RemoveWholeDirectory(run);
}

// Step 20: only a run without errors gives up its entry.
void RemoveEntry(Run& run) {
  RemoveFile(UninstallDataPath(), 0);
  if (Flag(kFlagUpdatePath)) {
    String report = UpdatePath(false);
    if (!Process.AutomaticMode) ErrorBox(report.Text());
  }
  // Starts in the drive instead of InstallDir, which may have been removed by now. The command is
  // still read from the uninstall key, so this has to precede the key's deletion.
  RunBatch(DriveOf(Process.InstallDir), Flag(kFlagHideUninstallBatch2),
           run.key.ReadString("UninstallBatch2", ""));
  run.key.DeleteValue("UninstallBatch2");
  // No handle may stay open on the entry while it is being deleted.
  run.key.CloseEverything();
  run.key.DeleteSoftwareKey(kUninstallKeyPath, run.name.Text(), false, 0);
}

void FinishRun(Run& run) {
  run.key.CloseEverything();
  if (Flag(kFlag64Bit)) RevertFsRedirection(nullptr);
  // The progress window goes before Report puts up its boxes, which belong to the main window.
  CloseDialog();
}

bool RestartConfirmed() {
  if (Process.QuietMode) {
    NoteUnshownMessages(kWarningCaption, kRestartQuestion);
    return false;
  }
  if (Process.AutomaticMode) return true;
  return MessageBoxOfMessages(Process.MainWindow, kRestartQuestion, kWarningCaption,
                              MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Steps 22 and 23.
bool Report(const Run& run) {
  // A failed run returns here and therefore never reaches the restart offer.
  if (!run.errors.IsEmpty()) {
    Process.Outcome = kOutcomeFailed;
    if (!Process.AutomaticMode) {
      Ask(Process.MainWindow, MessageWith(kErrorsText, "s", run.errors.Text()), kWarningCaption,
          MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
  }
  if (!Process.AutomaticMode) {
    String text = MessageText(kDoneText);
    if (run.folderKept) text.AppendFormat(kFolderKept, Process.InstallDir.Text());
    Ask(Process.MainWindow, text, kDoneCaption, MB_OK | MB_ICONINFORMATION);
  }
  if (Flag(kFlagUninstallerOffersRestart) && RestartConfirmed()) ShutDownSystem(kShutDownReboot, false);
  return true;
}

}  // namespace

bool Uninstall(const String& name) {
  // An installation of the product that was killed is undone first.
  FinishInterruptedRun(name);
  Run run{};  // zeroed in one sweep rather than member by member
  run.name = name;
  if (!OpenProductKey(run)) return false;
  RestoreAppearance(run);
  ReadRemovalData(run);
  Confirm();
  CreateProgressWindow();
  RunFirstBatch(run);
  RemoveAssociations(run);
  RemoveFonts(run);
  RemoveListedItems(run);
  RewriteRemovalData();
  RemoveRegistrations(run);
  if (run.errors.IsEmpty()) RemoveEntry(run);
  FinishRun(run);
  return Report(run);
}
