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
#include "process/exit.h"
#include "process/process_state.h"

namespace {

// Offers the log of a run with errors; true when the user wants to see it.
bool AskToViewLog(const String& logPath) {
  String text = ViewLogQuestion(logPath);
  int answer = MessageBoxA(OwnerWindow(), text.Text(), MessageText(41).Text(),
                           MB_YESNO | MB_ICONINFORMATION);
  return answer == IDYES;
}

void ShowCompletionMessage() {
  MessageBoxA(OwnerWindow(), MessageText(42).Text(), MessageText(43).Text(), MB_OK | MB_ICONINFORMATION);
}

void ViewLog(const String& logPath) {
  if (OpenDocument(logPath)) return;
  String commandLine("notepad.exe ");
  commandLine.Append(logPath);
  RunProcess(commandLine, 0, String());
}

LogBlockHeader CurrentHeader(bool reinstall) {
  LogBlockHeader header;
  header.productName = Process.ProductName;
  header.installDate = Now();
  header.showInstallType = Settings.ProductFlags.Has(kFlagRegisterUninstall);
  header.reinstall = reinstall;
  header.installDir = Process.InstallDir;
  header.displayVersion = Settings.DisplayVersion;
  return header;
}

}  // namespace

void FinishLog(bool reinstall, bool ask, const String& errors) {
  String logPath = JoinPath(Installation.UninstallDir, String(kInstallLogName));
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
  if (ShouldWriteLogBlock(Settings.ProductFlags.Has(kFlagAlwaysWriteLog), reportWasEmpty)) {
    String block = ComposeLogBlock(CurrentHeader(reinstall), InstallLogText, report);
    if (!AppendTextToFile(logPath, block.Text(), 0)) view = false;
  }
  if (view) ViewLog(logPath);
}
