// archive/settings_load.cpp: loading the settings, in the order the fields' actions need: the
// background window exists before any later message can appear, and the directory defaults need
// the product name and the 64-bit rule.
#include "archive/settings_load.h"

#include "archive/extensions.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/payload.h"
#include "archive/scramble.h"
#include "archive/settings_defaults.h"
#include "archive/settings_format.h"
#include "archive/settings_reader.h"
#include "archive/uninstaller_image.h"
#include "archive/unpack.h"
#include "core/checksum.h"
#include "core/fatal.h"
#include "process/process_state.h"

namespace {

// Turns the header's scrambled settings block into filled Settings and Messages, pausing between
// reader stages so the caller's SettingsActions can act on what is known so far. One stream passes
// through the three stages, which must keep this order because each goes on where the last one
// stopped. A non-zero stage code ends the process through CorruptArchive.
void FailOn(int32_t code) {
  if (code != 0) CorruptArchive(code);
}

}  // namespace

void LoadSettings(ArchiveHeader& header, SettingsActions& actions) {
  // The block is moved out of the header, so the same header cannot serve a second load.
  String block = static_cast<String&&>(header.settingsBlock);
  Unscramble(block, header.settingsKey);
  if (!Unpack(block)) CorruptArchive(kCodeSettingsUnpack);
  SettingsStream stream(static_cast<String&&>(block));

  ReadLeadFields(stream, Settings);
  if (Settings.ProductFlags.Has(kFlagAutomaticMode)) Process.AutomaticMode = true;
  if (!Settings.ProductFlags.Has(kFlagNoBackgroundWindow)) actions.ShowBackgroundWindow();
  // The key that unscrambled the block is also the expected checksum of its unpacked bytes.
  if (Checksum(stream.Block().Data(), stream.Block().Length()) != header.settingsKey) {
    CorruptArchive(kCodeSettingsChecksum);
  }
  Process.ExitCodes = Settings.ProductFlags.Has(kFlagExitCodes);

  FailOn(ReadProductFields(stream, Settings));
  // A name already set in Process wins over the archive's, and the uninstall key's default below
  // uses the winner.
  if (Process.ProductName.IsEmpty()) Process.ProductName = Settings.ProductName;
  actions.ApplyProductRules();

  FailOn(ReadRemainingFields(stream, OwnPayload.ownFileSize, Settings, Messages));
  Settings.UninstallKey = DefaultUninstallKey(Settings.UninstallKey, Process.ProductName);
  actions.ApplyAppearance();
  BuildUninstallerImage(Settings.ProductFlags.Has(kFlagCheckStub), Settings.UninstallerPatchOffset,
                        Settings.UninstallerPatch);
}
