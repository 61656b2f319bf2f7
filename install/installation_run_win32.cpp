// install/installation_run_win32.cpp: the installation run: every change to the target system in
// its fixed order, then the outcome, the restart question, the exit batch and the end.
#include "install/installation_run.h"

#include <windows.h>

#include "archive/file_data.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "core/directories.h"
#include "core/file_utils.h"
#include "core/path_text.h"
#include "core/privileges.h"
#include "core/process.h"
#include "core/shell_notify.h"
#include "core/wow64.h"
#include "install/archive_loading.h"
#include "install/associations.h"
#include "install/batch_file.h"
#include "install/com_registration.h"
#include "install/directory_rights.h"
#include "install/file_deletions.h"
#include "install/file_loop.h"
#include "install/install_log.h"
#include "install/journal_writer.h"
#include "install/path_update.h"
#include "install/product_keys.h"
#include "install/removal_list.h"
#include "install/rollback.h"
#include "install/saved_pages.h"
#include "install/sequence_state.h"
#include "install/shared_files.h"
#include "install/shortcuts.h"
#include "install/uninstall_registration.h"
#include "process/exit.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"
#include "ui/background_window.h"
#include "ui/progress_window.h"
#include "ui/message_windows.h"

InstallationState Installation;

const char kBackgroundFileName[] = "Installer Background.BMP";

namespace {

bool Flag(int32_t bit) { return Settings.ProductFlags.Has(bit); }

void WaitStep() { WaitStepTime(Settings.MinimumStepTime); }

// The archive's batch, a line end, then the lines the command line added, run in InstallDir.
void RunBatchWithAddition(const String& batch, const String& addition, bool hidden) {
  String commands(batch);
  commands.EnsureLineEnd();
  commands.Append(addition);
  RunBatch(Process.InstallDir, hidden, commands);
}

void CreateProductDirectories() {
  MarkStepStart();
  if (!Settings.UninstallSubdir.IsEmpty()) CreateDirectoryTree(Installation.UninstallDir);
  if (Settings.SharedPath.IsEmpty()) return;
  CreateDirectoryTree(Settings.SharedPath);
  GrantDirectoryRights(Settings.SharedPath);
}

void FormUninstallerCommand() {
  JoinPathTo(Installation.UninstallerPath, Installation.UninstallDir, Settings.UninstallerName);
  Installation.UninstallerArguments.Format("/u:\"%s\"", Settings.UninstallKey.Text());
  if (Flag(kFlagUninstallerShortcutRecord)) AddUninstallerShortcutRecord();
}

// Keeps the background picture beside the uninstaller, which shows it again.
void SaveBackgroundBitmap() {
  if (!Flag(kFlagSaveBackgroundBitmap) || !Appearance.Picture.HasPicture()) return;
  String path = JoinPath(Installation.UninstallDir, kBackgroundFileName);
  JournalRewrite(path);
  Appearance.Picture.SaveToFile(path.Text());
  AddRemovalEntry(path, kRemoveFile);
}

// Writes each non-empty page into InstallDir as "<base>.txt" or "<base>N.txt". A page that cannot
// be written is reported like any other file the installation could not write.
void SavePages(const Vector<String>& pages, const char* base) {
  Vector<String> names = SavedPageNames(pages, base);
  for (int32_t i = 0; i < pages.Count(); ++i) {
    if (names[i].IsEmpty()) continue;
    String path = JoinPath(Process.InstallDir, names[i]);
    JournalRewrite(path);
    if (WriteFileFromBytes(path, pages[i])) {
      AddRemovalEntry(path, kRemoveFile);
    } else {
      AppendErrorLine(ErrorReport, path.Text());
    }
  }
}

void SaveTextPages() {
  if (Flag(kFlagSaveReadmePages)) SavePages(Settings.ReadmePages, "readme");
  if (Flag(kFlagSaveLicensePages)) SavePages(Settings.LicensePages, "eula");
}

void WriteRemovalData() {
  if (!Flag(kFlagRegisterUninstall) || WriteUninstallData()) return;
  AppendErrorLine(ErrorReport, UninstallDataPath().Text());
}

void RefreshDesktop() {
  if (!Installation.DesktopChanged) return;
  NotifyFolderChanged(ShortcutDesktop());
}

// A file waits for the next restart: ask, unless automatic mode decides without a question. Quiet
// mode cannot ask: where the question would come it leaves the restart to whoever started it,
// whom the log and the exit code tell.
bool DecideRestart() {
  if (!Flag(kFlagRestartRequired)) return false;
  if (Process.AutomaticMode && !Flag(kFlagRestartQuestionAutomatic)) return true;
  if (Process.QuietMode) return false;
  int answer = MessageBoxOfMessages(Process.MainWindow, 37, 20, MB_YESNO | MB_ICONQUESTION);
  return answer == IDYES;
}

// Only directories that the run left empty go; RemoveDirectory refuses drive roots and full ones.
void RemoveEmptyDirectories() {
  RemoveDirectory(Settings.SharedPath);
  RemoveDirectory(Installation.UninstallDir);
  RemoveDirectory(Process.InstallDir);
}

// Redirection was on when the settings switched it off, and a first switch-off keeps that state
// as a null value.
void RestoreFsRedirection() {
  if (Flag(kFlag64Bit)) RevertFsRedirection(nullptr);
}

// The files: deletions, the file loop with its removal records, fonts, shared counts, components.
void PlaceFiles() {
  CreateProductDirectories();
  RunFileDeletions();
  SetStatus(MessageText(54).Text());
  ClearRemovalList();
  RunFileLoop();  // ends with the font-change notice and 87 percent
  if (Flag(kFlagRegisterUninstall)) UpdateSharedCounts();
  RegisterComponents();
  WaitStep();
  SetStep(32, 90);
}

// Shortcuts, saved texts, registry, PATH, uninstall registration and the post-installation batch.
void RegisterProduct() {
  if (Flag(kFlagRegisterUninstall)) FormUninstallerCommand();
  MakeShortcuts();
  WaitStep();
  SaveBackgroundBitmap();
  SaveTextPages();
  CreateProductKeys();
  RegisterAssociations(Settings.FileAssociations);
  if (Flag(kFlagUpdatePath)) ErrorReport.Append(UpdatePath(true));
  if (Flag(kFlagRegisterUninstall)) RegisterUninstall();
  WaitStep();
  SetStep(36, 100);
  WriteRemovalData();
  RunBatchWithAddition(Settings.PostInstallBatch, Process.PostBatchAddition,
                       Flag(kFlagHidePostInstallBatch));
  RefreshDesktop();
}

// The outcome, the restart question, the exit batch and the clean-up; then the restart or /r.
[[noreturn]] void Finish() {
  WaitStep();
  CloseDialog();
  if (!Process.RunAfterInstall.IsEmpty()) {
    InstallLogText.AppendFormat("Launch on exit: %s\r\n", Process.RunAfterInstall.Text());
  }
  if (Process.QuietMode && Flag(kFlagRestartRequired)) {
    NoteUnshownMessages(20, 37);
  }
  FinishLog(Sequence.Reinstall, true, ErrorReport);
  Process.Outcome = !ErrorReport.IsEmpty()         ? kOutcomeFailed
                    : Flag(kFlagRestartRequired) ? kOutcomeRestart
                                                 : kOutcomeClean;
  Installation.RestartWanted = DecideRestart();
  RunBatchWithAddition(Settings.ExitBatch, Process.ExitBatchAddition, Flag(kFlagHideExitBatch));
  RemoveEmptyDirectories();
  RestoreFsRedirection();
  if (Installation.RestartWanted) {
    ShutDownSystem(kShutDownReboot, false);
  } else if (ErrorReport.IsEmpty() && !Process.RunAfterInstall.IsEmpty()) {
    RunProcess(Process.RunAfterInstall, 0, String());
  }
  ExitProgram();
}

}  // namespace

const String& ProductJournalKey() {
  return Flag(kFlagRegisterUninstall) ? Settings.UninstallKey : Process.ProductName;
}

void RunInstallation() {
  StartRunJournal(ProductJournalKey());
  GrantDirectoryRights(Process.InstallDir);
  ErrorReport.Clear();
  JoinPathTo(Installation.UninstallDir, Process.InstallDir, Settings.UninstallSubdir);
  RunBatchWithAddition(Settings.PreInstallBatch, Process.PreBatchAddition,
                       Flag(kFlagHidePreInstallBatch));
  // The progress window opens here and owns the message boxes until Finish closes it.
  LoadOwnFileData();
  PlaceFiles();
  RegisterProduct();
  CompleteRun();
  Finish();
}
