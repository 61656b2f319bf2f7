// install/install_sequence_win32.cpp: the installer's main line up to the settled directory: the
// archive, the language, the system and rights checks, the master product, the previous
// installation, the questions and pages, then the directory; the installation run follows.
#include "install/install_sequence.h"

#include <windows.h>

#include "archive/archive_header.h"
#include "archive/install_settings.h"
#include "archive/message_format.h"
#include "archive/messages.h"
#include "archive/payload.h"
#include "archive/product_flags.h"
#include "archive/program_file.h"
#include "archive/settings_defaults.h"
#include "core/admin_check.h"
#include "core/directories.h"
#include "core/os_version.h"
#include "core/text_search.h"
#include "install/archive_loading.h"
#include "install/directory_loop.h"
#include "install/installation_run.h"
#include "install/rollback.h"
#include "install/sequence_rules.h"
#include "install/sequence_state.h"
#include "install/uninstall_key.h"
#include "process/exit.h"
#include "process/process_state.h"
#include "process/unshown_messages.h"
#include "resources/resource_ids.h"
#include "ui/background_window.h"
#include "ui/dialogs.h"
#include "ui/error_box.h"
#include "ui/message_windows.h"

namespace {

const int32_t kOpeningQuestion = 1;
const int32_t kReinstallCaption = 2;
const int32_t kMasterMissing = 12;
const int32_t kReinstallRefused = 9;
const int32_t kMessageCaption = 20;
const int32_t kExcludedSystem = 61;
const int32_t kLicenseLead = 63;
const int32_t kReadmeLead = 64;
const int32_t kOpeningCaption = 65;
const int32_t kUpgradeWarning = 72;
const int32_t kAdminRequired = 77;
const int32_t kAdminRecommended = 78;
const uint8_t kAdminRequirementRequired = 1;
const uint8_t kAdminRequirementRecommended = 2;

// The archive, its settings and the language; the title follows the language chosen.
void ReadArchive() {
  OpenOwnFile();
  LocatePayload();
  ReadArchiveHeader(OwnArchiveHeader);
  LoadOwnSettings();
  ChooseLanguage();
  Appearance.DisplayTitle = MessageText(0);
  RepaintBackground();
}

void CheckSystem() {
  if ((Settings.ExcludedSystems & OsVersionBit()) == 0) return;
  WarningBoxOfMessage(kExcludedSystem, "s", OsDisplayName(true).Text());
  ExitProgram();
}

void CheckRights() {
  uint8_t requirement = Settings.AdminRequirement;
  if (requirement != kAdminRequirementRequired && requirement != kAdminRequirementRecommended) return;
  if (IsUserAdministrator(true)) return;
  if (requirement == kAdminRequirementRequired) {
    ErrorBoxOfMessage(kAdminRequired);
    ExitProgram();
  }
  // Quiet mode cannot ask; it goes on, as the recommendation allows, and the log says so.
  if (Process.QuietMode) {
    NoteUnshownMessages(kMessageCaption, kAdminRecommended);
    return;
  }
  UINT style = MB_OKCANCEL | MB_ICONEXCLAMATION;
  if (MessageBoxOfMessages(OwnerWindow(), kAdminRecommended, kMessageCaption, style) == IDCANCEL) {
    ExitProgram();
  }
}

// A product that needs another one installed first; "<master>" stands for that one's directory.
void FindMasterProduct() {
  if (!ProductFlag(kFlagMasterProductRequired)) return;
  String& master = Settings.MasterProduct;
  if (master.IsBlank()) master = Process.ProductName;
  String directory;
  if (!FindInstalledProduct(master.Text(), &directory)) {
    WarningBoxOfMessage(kMasterMissing, "s", master.Text());
    ExitProgram();
  }
  if (IsMasterDir(Settings.DefaultInstallDir)) Settings.DefaultInstallDir = directory;
}

void FindPreviousInstallation() {
  if (!ProductFlag(kFlagRegisterUninstall)) return;
  RegistryKey key;
  if (OpenUninstallKey(key, Settings.UninstallKey.Text(), RegistryKey::kOpenOnly) ==
      RegistryKey::kOpenFailed) {
    return;
  }
  key.ReadText("InstallLocation", Sequence.PreviousLocation);
  key.ReadText("DisplayVersion", Sequence.PreviousVersion);
  key.ReadText("SharedFiles", Sequence.PreviousSharedFiles);
  Sequence.PreviousInstall =
      !Sequence.PreviousLocation.IsEmpty() && DirectoryExists(Sequence.PreviousLocation);
}

void AskOpeningQuestion() {
  if (Process.AutomaticMode || ProductFlag(kFlagNoOpeningQuestion)) return;
  UINT style = MB_YESNO | MB_ICONINFORMATION;
  if (MessageBoxOfMessages(Process.MainWindow, kOpeningQuestion, kOpeningCaption, style) != IDYES) {
    ExitProgram();
  }
}

// The lead message goes before the archive's pages and stays in the list (the run may save the
// pages); blank pages are passed over; any answer but the accept button ends the program.
void ShowPages(Vector<String>& pages, int32_t lead, int32_t (*show)(const String& text)) {
  pages.Insert(0, MessageText(lead));
  for (String& page : pages) {
    if (page.IsBlank()) continue;
    ReplaceAll(page, "<product>", Process.ProductName, true);
    ReplaceAll(page, "<os>", Process.WindowsDir, true);
    if (show(page) != IDC_ACCEPT) ExitProgram();
  }
}

void AskQuestionsAndPages() {
  AskOpeningQuestion();
  if (!AskPassword()) ExitProgram();
  if (Process.AutomaticMode) return;
  ShowPages(Settings.LicensePages, kLicenseLead, ShowLicensePage);
  ShowPages(Settings.ReadmePages, kReadmeLead, ShowReadmePage);
}

void AskReinstallQuestions() {
  int32_t lead = ReinstallLeadMessage(ProductFlag(kFlagCompareVersions), Sequence.PreviousVersion,
                                      Settings.DisplayVersion);
  String question = ReinstallQuestionText(lead, Sequence.PreviousLocation);
  String caption = MessageText(kReinstallCaption);
  UINT style = MB_YESNO | MB_ICONQUESTION;
  if (MessageBoxA(OwnerWindow(), question.Text(), caption.Text(), style) != IDYES) ExitProgram();
  if (!ProductFlag(kFlagWarnUpgrade) ||
      !UpgradeWarningDue(Sequence.PreviousVersion, Settings.UpgradeFromVersion)) {
    return;
  }
  style = MB_OKCANCEL | MB_ICONQUESTION;
  if (MessageBoxOfMessages(OwnerWindow(), kUpgradeWarning, kMessageCaption, style) != IDOK) {
    ExitProgram();
  }
}

// Installing over the previous installation, into its directory; false when there is none.
bool SettleReinstall() {
  if (!ProductFlag(kFlagRegisterUninstall) || !Sequence.PreviousInstall) return false;
  if (ProductFlag(kFlagRefuseOverwrite)) {
    ErrorBoxOfMessage(kReinstallRefused);
    ExitProgram();
  }
  if (!Process.AutomaticMode && !ProductFlag(kFlagNoReinstallQuestion)) AskReinstallQuestions();
  Sequence.Reinstall = true;
  Process.InstallDir = Sequence.PreviousLocation;
  return true;
}

}  // namespace

void RunInstallSequence() {
  ReadArchive();
  // A run of the product that was killed is undone before anything else happens.
  FinishInterruptedRun(ProductJournalKey());
  CheckSystem();
  CheckRights();
  FindMasterProduct();
  FindPreviousInstallation();
  AskQuestionsAndPages();
  if (!SettleReinstall()) SettleInstallDirectory();
  RunInstallation();
}
