// install/install_log_win32.cpp: FinishLog: the completion boxes, the append to Install.LOG and the
// offer to open it.
#include "install/install_log.h"

#include <windows.h>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "core/file_utils.h"
#include "core/path_text.h"
#include "core/process.h"
#include "core/shell_open.h"
#include "install/installation_run.h"
#include "install/sequence_state.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"
#include "ui/message_windows.h"

namespace {

// Offers the log of a run with errors; true when the user wants to see it.
bool AskToViewLog(const String& logPath) {
  String text = ViewLogQuestion(logPath);
  int answer = MessageBoxA(OwnerWindow(), text.Text(), MessageText(41).Text(),
                           MB_YESNO | MB_ICONINFORMATION);
  return answer == IDYES;
}

void ShowCompletionMessage() {
  MessageBoxOfMessages(OwnerWindow(), 42, 43, MB_OK | MB_ICONINFORMATION);
}

void ViewLog(const String& logPath) {
  if (OpenDocument(logPath)) return;
  String commandLine("notepad.exe ");
  commandLine.Append(logPath);
  RunProcess(commandLine, 0, String());
}

LogBlockHeader CurrentHeader(bool reinstall) {
  LogBlockHeader header;
  header.productName = Process.ProductName.Text();
  header.installDate = Now();
  header.showInstallType = Settings.ProductFlags.Has(kFlagRegisterUninstall);
  header.reinstall = reinstall;
  header.installDir = Process.InstallDir.Text();
  header.displayVersion = Settings.DisplayVersion.Text();
  return header;
}

// The uninstall folder's log once the run has settled it; before, the one in the temporary folder.
String LogPath() {
  const String& settled = Installation.UninstallDir;
  const String& folder = settled.IsEmpty() ? Process.TempDir : settled;
  return JoinPath(folder, kInstallLogName);
}

// Appends the block with the unshown boxes after the report; ten attempts. False when it failed.
bool AppendBlock(bool reinstall, const String& report) {
  String block = ComposeLogBlock(CurrentHeader(reinstall), InstallLogText, report);
  block.Append(UnshownMessages);
  UnshownMessages.Clear();
  return AppendTextToFile(LogPath(), block.Text(), 0);
}

}  // namespace

void WriteUnshownMessagesToLog() { AppendBlock(Sequence.Reinstall, String()); }

void FinishLog(bool reinstall, bool ask, const String& errors) {
  String logPath = LogPath();
  String report(errors);
  bool reportWasEmpty = report.IsEmpty();
  bool view = false;
  if (ask && !reportWasEmpty) {
    view = !Process.AutomaticMode && AskToViewLog(logPath);
  } else if (ask) {
    if (!Process.AutomaticMode && !Settings.ProductFlags.Has(kFlagNoCompletionMessage)) {
      ShowCompletionMessage();
    }
    report = MessageText(43);
    report.Append("\r\n\r\n");
  }
  // A quiet run shows nothing, so its log always tells the outcome.
  bool always = Settings.ProductFlags.Has(kFlagAlwaysWriteLog) || Process.QuietMode;
  if (ShouldWriteLogBlock(always, reportWasEmpty) || !UnshownMessages.IsEmpty()) {
    if (!AppendBlock(reinstall, report)) view = false;
  }
  if (view) ViewLog(logPath);
}
