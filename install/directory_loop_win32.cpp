// install/directory_loop_win32.cpp: the directory dialog loop and its checks, in the order the user
// meets them: the typed text, the drive, the space, the confirmation, the creation and a trial file.
#include "install/directory_loop.h"

#include <windows.h>

#include "archive/archive_header.h"
#include "archive/install_settings.h"
#include "archive/message_format.h"
#include "archive/messages.h"
#include "archive/product_flags.h"
#include "core/directories.h"
#include "core/drives.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/number_text.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "core/system_folders.h"
#include "core/temp_file.h"
#include "install/installation_run.h"
#include "install/sequence_rules.h"
#include "process/cursor.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "ui/dialogs.h"
#include "ui/error_box.h"
#include "ui/message_windows.h"

namespace {

const int32_t kMessageCaption = 20;
const int32_t kDirectoryCaption = 24;
const int32_t kSpaceQuestion = 19;
const int32_t kExistingDirectory = 22;
const int32_t kNewDirectory = 23;
const int32_t kUnwritableDirectory = 73;

bool AnsweredYes(const String& text, int32_t caption, UINT icon) {
  String title = MessageText(caption);
  return MessageBoxA(OwnerWindow(), text.Text(), title.Text(), MB_YESNO | icon) == IDYES;
}

// Shows the box of a failed text check; the dialog then comes again.
void ShowRefusal(int32_t refusal, const String& dir) {
  switch (refusal) {
    case kRefuseInvalidPath:
      WarningBox("%s\r\n%s", MessageText(kRefuseInvalidPath).Text(), dir.Text());
      break;
    case kRefuseMissingDrive:
      WarningBoxOfMessage(kRefuseMissingDrive, "c", DriveLetter(dir));
      break;
    case kRefuseProgramFiles:
      WarningBoxOfMessage(kRefuseProgramFiles, "s", GetProgramFilesFolder().Text());
      break;
    default:
      ErrorBoxOfMessage(refusal);
      break;
  }
}

bool PassesTextChecks(const String& dir) {
  DirectoryRules rules;
  rules.refuseNetwork = ProductFlag(kFlagRefuseNetworkDirectories);
  rules.programFiles = GetProgramFilesFolder();
  rules.driveExists = DriveExists;
  int32_t refusal = DirectoryRefusal(dir, rules);
  if (refusal != 0) ShowRefusal(refusal, dir);
  return refusal == 0;
}

// Too little free space on the directory's drive is only a question: the user may go on.
bool SpaceAccepted(const String& dir) {
  char drive = DriveLetter(dir);
  if (drive == 0) return true;
  uint64_t needed = NeededSpace(OwnArchiveHeader, ClusterSize(dir));
  int64_t freeBytes = FreeSpace(dir);
  if (!SpaceTooSmall(needed, freeBytes)) return true;
  String text = MessageWith(kSpaceQuestion, "scs", SizeText(static_cast<int64_t>(needed)).Text(),
                            drive, SizeText(freeBytes).Text());
  return AnsweredYes(text, kMessageCaption, MB_ICONERROR);
}

bool Confirmed(const String& dir, bool exists) {
  if (!ProductFlag(kFlagConfirmDirectory)) return true;
  String text = MessageWith(exists ? kExistingDirectory : kNewDirectory, "s", dir.Text());
  return AnsweredYes(text, kDirectoryCaption, MB_ICONQUESTION);
}

void ShowCreationFailure(const String& dir) {
  ErrorBox(CreationFailureText(dir, LastErrorText()).Text());
}

bool Created(const String& dir) {
  if (CreateDirectoryTree(dir)) return true;
  ShowCreationFailure(dir);
  return false;
}

// A file that can be created in the directory proves that the installation can write there. The
// name alone proves nothing: wine hands one out even when it could not create the file.
bool Writable(const String& dir) {
  String trial = TempFileName(dir);
  if (trial.IsEmpty() || !FileExists(trial)) {
    WarningBoxOfMessage(kUnwritableDirectory, "s", dir.Text());
    return false;
  }
  RemoveFile(trial, 0);
  return true;
}

bool Accepted(const String& dir) {
  if (!PassesTextChecks(dir) || !SpaceAccepted(dir)) return false;
  SetWaitCursor();
  bool exists = DirectoryExists(dir);
  ClearCursor();
  if (!Confirmed(dir, exists)) return false;
  if (!exists && !Created(dir)) return false;
  Installation.InstallDirCreated = !exists;
  return Writable(dir);
}

void RunDirectoryLoop() {
  for (;;) {
    if (!ChooseDirectory()) ExitProgram();
    Process.InstallDir.Trim();
    if (!Process.InstallDir.IsEmpty() && Accepted(Process.InstallDir)) return;
  }
}

// Without the dialog nobody can correct the directory: one that is not a valid absolute path (it
// would be the current directory) or that cannot be created ends the program with its message,
// also in automatic mode, as a failure (exit code 2 with the exit-codes option).
void CreateUnaskedDirectory(const String& dir) {
  if (!IsValidPath(dir) || !IsAbsolute(dir)) {
    String text = MessageText(kRefuseInvalidPath);
    text += "\r\n";
    text += dir;
    ErrorBox(text.Text());
    Process.Outcome = kOutcomeFailed;
    ExitProgram();
  }
  Installation.InstallDirCreated = !DirectoryExists(dir);
  if (CreateDirectoryTree(dir)) return;
  ShowCreationFailure(dir);
  Process.Outcome = kOutcomeFailed;
  ExitProgram();
}

}  // namespace

void SettleInstallDirectory() {
  if (Process.InstallDir.IsEmpty()) Process.InstallDir = Settings.DefaultInstallDir;
  if (!Process.AutomaticMode && ProductFlag(kFlagDirectoryDialog)) {
    RunDirectoryLoop();
    return;
  }
  CreateUnaskedDirectory(Process.InstallDir);
}
