// archive/product_flags.h: ProductFlags, the archive's 64-bit option word, and its bits' names.
//
// The settings block stores it as two u32: bits 0-31, then bits 32-63. Bits not named here have no
// effect. Shared by the stub and the builder.
#ifndef ARCHIVE_PRODUCT_FLAGS_H
#define ARCHIVE_PRODUCT_FLAGS_H

#include <stdint.h>

enum ProductFlagBit : int32_t {
  kFlagRefuseOverwrite = 0,  // with kFlagRegisterUninstall: no install over an existing one
  kFlagStartMenuUninstallShortcut = 1,  // with kFlagRegisterUninstall: a start-menu shortcut
  kFlagRegisterUninstall = 2,  // uninstaller, Uninstall.DAT, uninstall key, SharedPath, patch
  kFlagAskFontRemoval = 4,     // the uninstaller asks before removing each font
  kFlagPackedFileData = 5,     // the file data is one packed block
  kFlagAlwaysWriteLog = 6,     // the installation log is written even without errors
  kFlagDirectoryDialog = 7,    // the directory dialog is shown
  kFlagAutomaticMode = 8,
  kFlagAutomaticUninstall = 9,         // the uninstaller runs in automatic mode
  kFlagRemoveWholeDirectory = 10,      // the uninstaller removes the installation directory whole
  kFlagReplaceNewFilesOnRestart = 11,  // unwritable files are replaced at restart even when new
  kFlagUpdatePath = 12,                // the PATH variable is updated
  kFlagRestartRequired = 14,           // set at run time: a file waits for the next restart
  kFlagSaveBackgroundBitmap = 15,      // the background bitmap is kept for the uninstaller
  kFlagMasterProductRequired = 16,     // MasterProduct must be installed
  kFlagAskSharedFileRemoval = 17,      // the uninstaller asks before deleting an unused shared file
  kFlagVerifyWrittenFiles = 18,        // each written file is read back and compared
  kFlagResetAttributesOnRetry = 19,    // attributes are reset before another attempt to write
  kFlagLogEachFile = 20,               // each installed file is logged
  kFlagNoCancel = 21,                  // the progress window offers no cancelling
  kFlagNoCompletionMessage = 22,
  kFlagHidePreInstallBatch = 23,
  kFlagHidePostInstallBatch = 24,
  kFlagHideExitBatch = 25,
  kFlagHideUninstallBatch1 = 26,
  kFlagHideUninstallBatch2 = 27,
  kFlagNoReinstallQuestion = 28,
  kFlagNoBackgroundWindow = 29,
  kFlagConfirmDirectory = 31,           // the chosen directory is confirmed with a question
  kFlagCheckStub = 32,                  // StubChecksum is tested
  kFlagUninstallerShortcutRecord = 33,  // a record for the uninstaller joins the shortcut list
  kFlagWarningsInAutomaticMode = 35,    // WarningBox shows its text in automatic mode too
  kFlagCompareVersions = 36,            // the reinstall question compares versions
  kFlagRefuseNetworkDirectories = 37,   // directories beginning with two backslashes are refused
  kFlagUninstallFolderShortcut = 38,    // an uninstall shortcut in the uninstall folder
  kFlagFullScreen = 40,                 // the background window covers the whole screen
  kFlagRestartQuestionAutomatic = 41,   // the restart question is asked in automatic mode too
  kFlagNoTitlePreview = 42,             // the language dialog does not preview titles
  kFlagNoOpeningQuestion = 43,
  kFlagWarnUpgrade = 44,  // upgrades from below UpgradeFromVersion are warned about
  kFlagUninstallerOffersRestart = 45,
  kFlagSaveReadmePages = 46,   // the read-me pages are saved as text files
  kFlagSaveLicensePages = 47,  // the licence pages are saved as text files
  kFlag64Bit = 48,             // 64-bit installation
  kFlagNoFileStatus = 49,      // no per-file status line during placement
  kFlagGrantUsersRights = 50   // the Users group gets rights on the installation directory
};

const int32_t kProductFlagBits = 64;

// The two stored words. Bits outside 0-63 read as clear and are never set.
struct ProductFlags {
  uint32_t low = 0;   // bits 0-31, the first stored word
  uint32_t high = 0;  // bits 32-63, the second stored word

  bool Has(int32_t bit) const;
  void Set(int32_t bit);
  void Clear(int32_t bit);
  // The word as one number: low + high * 2^32.
  uint64_t Value() const { return (static_cast<uint64_t>(high) << 32) | low; }
};

// Whether bit `bit` of the installer's ProductFlags (InstallSettings, archive/install_settings.h)
// is set; false outside 0-63 and before the settings are read.
bool ProductFlag(int32_t bit);

#endif
