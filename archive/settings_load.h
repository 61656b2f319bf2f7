// archive/settings_load.h: reads the installer's own settings block into Settings and Messages and
// builds the uninstaller image. It sets Process.AutomaticMode and Process.ExitCodes as the option
// word asks; what the fields ask for on the way (the background window, the 64-bit rule, the
// directory defaults) is done by the caller's SettingsActions.
#ifndef ARCHIVE_SETTINGS_LOAD_H
#define ARCHIVE_SETTINGS_LOAD_H

#include "archive/archive_header.h"

// The actions of the layers above the format, called while the settings are read.
class SettingsActions {
 public:
  // The lead fields are read and ask for the background window (ProductFlags bit 29 clear); it
  // must exist before any later message can appear.
  virtual void ShowBackgroundWindow() = 0;
  // The product fields are read and Process.ProductName is settled: the 64-bit rule, then the
  // directory defaults, which need both.
  virtual void ApplyProductRules() = 0;
  // Every field is read: the background window takes its colours, picture and title.
  virtual void ApplyAppearance() = 0;

 protected:
  ~SettingsActions() {}
};

// Unscrambles and unpacks `header`'s settings block (taking it over), reads every field with its
// checks, calls `actions` on the way, applies the defaults and calls BuildUninstallerImage. Any
// failed check ends the process with CorruptArchive (codes in archive/settings_format.h).
void LoadSettings(ArchiveHeader& header, SettingsActions& actions);

#endif
