// tests/host/settings_load_test.cpp: the installer's loading of its own settings, run on the host on
// an installer the builder made, with the actions of the layers above it recorded instead of done.
#include "archive/settings_load.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/payload.h"
#include "archive/program_file.h"
#include "archive/uninstaller_image.h"
#include "builder/installer_build.h"
#include "builder/installer_reader.h"
#include "process/process_state.h"
#include "tests/host/builder_test_util.h"
#include "tests/host/pe_test_util.h"
#include "tests/host/string_test_util.h"

namespace {

// Notes each call, with what the settings and the process hold at that moment.
class RecordedActions : public SettingsActions {
 public:
  // The text is read from the global settings at the moment of the call, so a window shown before
  // TaskbarText was loaded would leave a different record.
  void ShowBackgroundWindow() override {
    log += "window(" + std::string(Settings.TaskbarText.Text()) +
           (Process.AutomaticMode ? ", automatic) " : ") ");
  }
  // Takes the name from Process and not from Settings, which shows whether a name given earlier
  // was kept. A LanguageCount of 0 proves that this step ran before the message tables were read.
  void ApplyProductRules() override {
    log += "rules(" + std::string(Process.ProductName.Text()) + ", " +
           (Messages.LanguageCount == 0 ? "no messages" : "messages") + ") ";
  }
  // The count is above 0 here only if the message tables were already loaded, so it marks the
  // later end of the sequence.
  void ApplyAppearance() override {
    log += "appearance(" + std::to_string(Messages.LanguageCount) + " language) ";
  }

  std::string log;
};

class SettingsLoad : public testing::Test {
 protected:
  void SetUp() override {
    // Process is global and loading changes it, so the test works on a fresh state and TearDown
    // puts the old one back.
    saved = Process;
    Process = ProcessState();
    scratch.Write("a.txt", std::string("payload\n"));
  }
  void TearDown() override {
    Process = saved;
    Settings = InstallSettings();
    Messages = MessageTable();
    UninstallerImage.Clear();
  }

  // Builds a project with `product` lines into acme.exe and loads its settings as the installer
  // does; returns the actions' record.
  std::string Load(const std::string& product) {
    // A test may call Load several times, so the results of the previous load go first. Process is
    // left alone on purpose of the callers: what they set in it before the call acts like the
    // command line.
    Settings = InstallSettings();
    Messages = MessageTable();
    UninstallerImage.Clear();
    BuilderOptions options;
    options.command = BuilderCommand::kBuild;
    // The extra lines come right behind the product name because in TOML a key belongs to the last
    // table header above it. After [appearance] they would land in the wrong table.
    options.project = scratch.Write("acme.toml", "[product]\nname = \"Acme Editor\"\n" + product +
                                                     "\n[appearance]\ntaskbar_text = \"Acme\"\n"
                                                     "\n[[files]]\nsource = \"a.txt\"\n");
    options.stub =
        scratch.Write("xaru.exe", WithStubMark(MakeTestStub(4, 0x1000, 0x1000, 0x1000)));
    BuildReport report = BuildInstaller(options);
    InstallerReadBack read;
    std::string fault = ReadInstaller(report.installerPath, VolumesBeside(report.installerPath), read);
    EXPECT_EQ(fault, "");
    int32_t errorNumber = 0;
    String errorText;
    EXPECT_TRUE(OpenProgramFile(report.installerPath.c_str(), errorNumber, errorText));
    // LoadSettings works from the open program file and these globals, so both have to be in place
    // before it is called.
    OwnPayload = read.location;
    OwnArchiveHeader = read.header;
    RecordedActions actions;
    LoadSettings(OwnArchiveHeader, actions);
    return actions.log;
  }

  ProcessState saved;
  ScratchDirectory scratch;
};

TEST_F(SettingsLoad, TheActionsComeInTheOrderTheFieldsNeed) {
  // The record shows the order: the window needs only the taskbar text, the product rules run
  // before any message is loaded, and the appearance comes after the messages.
  EXPECT_EQ(Load(""), "window(Acme) rules(Acme Editor, no messages) appearance(1 language) ");
  EXPECT_EQ(Bytes(Settings.ProductName), "Acme Editor");
  EXPECT_FALSE(Settings.UninstallKey.IsEmpty());
  EXPECT_FALSE(UninstallerImage.IsEmpty());
}

TEST_F(SettingsLoad, TheFlagsAndTheCommandLineSteerTheActions) {
  EXPECT_EQ(Load("options = [\"no-background-window\"]"),
            "rules(Acme Editor, no messages) appearance(1 language) ");
  // The process state outlasts a Load, so without this reset what the previous one set, such as
  // AutomaticMode, would show up in the next record.
  Process = ProcessState();
  EXPECT_EQ(Load("options = [\"automatic\"]"),
            "window(Acme, automatic) rules(Acme Editor, no messages) appearance(1 language) ");
  Process = ProcessState();
  // A name already in Process wins over the one in the settings, which still say Acme Editor.
  Process.ProductName = "Given on the command line";
  EXPECT_EQ(Load(""),
            "window(Acme) rules(Given on the command line, no messages) appearance(1 language) ");
}

}  // namespace
