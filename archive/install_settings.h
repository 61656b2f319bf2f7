// archive/install_settings.h: InstallSettings, the installation's settings as the archive's
// settings block gives them, with the defaults applied while it is read (archive/settings_load.h).
//
// One process-wide record, filled once at start-up and read-only afterwards, except ProductFlags
// bit 14 (a file waits for the restart) and bit 48 (cleared when redirection cannot be switched
// off). The product name in force is Process.ProductName (process/process_state.h).
#ifndef ARCHIVE_INSTALL_SETTINGS_H
#define ARCHIVE_INSTALL_SETTINGS_H

#include <stdint.h>

#include "archive/extensions.h"
#include "archive/product_flags.h"
#include "archive/settings_records.h"
#include "core/date_time.h"
#include "core/string.h"
#include "core/vector.h"

struct InstallSettings {
  ::ProductFlags ProductFlags;
  String TaskbarText;             // caption of the background window
  uint32_t ProgressPosition = 0;  // place of the progress window on the screen
  uint16_t MinimumStepTime = 0;   // milliseconds each step stays visible
  uint8_t ShortcutMode = 0;       // 1: all users' folders
  FileStamp UninstallerFileTime = FileStamp();
  String Publisher;
  String ProductName;        // as the archive names it
  String SharedPath;         // directory of shared files; empty unless registered for removal
  String ProductStartMenu;   // start-menu folder, relative to the programs folder
  String DefaultInstallDir;  // proposed directory, absolute, or "<master>"
  String DisplayVersion;
  String ProductRegistry;
  uint32_t BitmapSize = 0;  // percent of the background window
  uint32_t StretchMode = 0;
  Vector<String> LicensePages;
  Vector<String> ReadmePages;
  String UninstallSubdir;
  String VolumeBaseName;
  String UninstallerName;
  String UninstallKey;  // name of the product's uninstall key
  uint32_t TitleColor = 0;
  uint8_t TitleShadow = 0;
  uint8_t TitlePosition = 0;
  String TitleFont;
  uint32_t TopColor = 0;
  uint32_t BottomColor = 0;
  bool MonoColor = false;   // TopColor equals BottomColor: no gradient
  bool FullScreen = false;  // bit 40
  String BackgroundBitmap;  // a bitmap without its file header; empty: none
  String MasterProduct;     // only with bit 16
  String DesktopFolder;
  String DesktopFolderIcon;  // the bytes of an icon file
  String PreInstallBatch;
  String PostInstallBatch;
  String ExitBatch;
  String UninstallBatch1;
  String UninstallBatch2;
  uint32_t ExcludedSystems = 0;  // mask of the system bits of core/os_version.h
  uint8_t DataOutsideImage = 0;  // non-zero: the file data is read from the program file
  uint8_t AdminRequirement = 0;  // 1 required, 2 recommended
  uint32_t FirstVolumeTag = 0;
  String UpgradeFromVersion;
  String InstallPassword;
  int32_t UninstallerPatchOffset = 0;  // only with bit 2
  String UninstallerPatch;
  Vector<FileDeletion> FileDeletions;
  Vector<FileAssociation> FileAssociations;  // records with an empty extension are left out
  Vector<ShortcutRecord> ExtraShortcuts;     // ExpandTarget set
  Vector<UninstallData> UninstallValues;
  IntegrityRecord Integrity;  // field 37: our builder's record (archive/extensions.h)
};

extern InstallSettings Settings;

#endif
